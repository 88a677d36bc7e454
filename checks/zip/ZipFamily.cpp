/*
 * Holds a fixed table that pairs file name endings with the wording for their kind, and hands it
 * out as a read-only view.
 */
#include "ZipFamily.h"

#include <array>

namespace cofferly {
namespace {

// Endings are in lower case with their dot, and none appears twice, while a label may: .docx and
// .docm share one. The dot keeps similar endings apart: "a.oxps" ends in "xps" but not in ".xps".
// The array's length is deduced from the rows, so a new row needs no count changed but must name
// TFamilyName like the others. Only .key gives a third value, false; that ending is also common
// for cryptographic key files, so it says little about the content by itself.
constexpr std::array Names = {
    TFamilyName{".docx", "Word document (ZIP)"},
    TFamilyName{".docm", "Word document (ZIP)"},
    TFamilyName{".dotx", "Word template (ZIP)"},
    TFamilyName{".xlsx", "Excel workbook (ZIP)"},
    TFamilyName{".xlsm", "Excel workbook (ZIP)"},
    TFamilyName{".xlsb", "Excel workbook (ZIP)"},
    TFamilyName{".xltx", "Excel template (ZIP)"},
    TFamilyName{".pptx", "PowerPoint presentation (ZIP)"},
    TFamilyName{".pptm", "PowerPoint presentation (ZIP)"},
    TFamilyName{".ppsx", "PowerPoint slide show (ZIP)"},
    TFamilyName{".potx", "PowerPoint template (ZIP)"},
    TFamilyName{".odt", "OpenDocument text (ZIP)"},
    TFamilyName{".ods", "OpenDocument spreadsheet (ZIP)"},
    TFamilyName{".odp", "OpenDocument presentation (ZIP)"},
    TFamilyName{".odg", "OpenDocument drawing (ZIP)"},
    TFamilyName{".odf", "OpenDocument formula (ZIP)"},
    TFamilyName{".ott", "OpenDocument text template (ZIP)"},
    TFamilyName{".ots", "OpenDocument spreadsheet template (ZIP)"},
    TFamilyName{".otp", "OpenDocument presentation template (ZIP)"},
    TFamilyName{".epub", "EPUB e-book (ZIP)"},
    TFamilyName{".jar", "Java archive (ZIP)"},
    TFamilyName{".war", "Java web application (ZIP)"},
    TFamilyName{".ear", "Java enterprise application (ZIP)"},
    TFamilyName{".aar", "Android library (ZIP)"},
    TFamilyName{".apk", "Android package (ZIP)"},
    TFamilyName{".aab", "Android app bundle (ZIP)"},
    TFamilyName{".xpi", "browser add-on (ZIP)"},
    TFamilyName{".whl", "Python wheel (ZIP)"},
    TFamilyName{".egg", "Python egg (ZIP)"},
    TFamilyName{".jmod", "Java module (ZIP)"},
    TFamilyName{".nupkg", "NuGet package (ZIP)"},
    TFamilyName{".vsix", "Visual Studio extension (ZIP)"},
    TFamilyName{".cbz", "comic book archive (ZIP)"},
    TFamilyName{".kmz", "KMZ map (ZIP)"},
    TFamilyName{".3mf", "3MF model (ZIP)"},
    TFamilyName{".ipa", "iOS app (ZIP)"},
    TFamilyName{".appx", "Windows app package (ZIP)"},
    TFamilyName{".msix", "Windows app package (ZIP)"},
    TFamilyName{".xps", "XPS document (ZIP)"},
    TFamilyName{".oxps", "XPS document (ZIP)"},
    TFamilyName{".sketch", "Sketch document (ZIP)"},
    TFamilyName{".key", "Keynote presentation (ZIP)", false},
    TFamilyName{".pages", "Pages document (ZIP)"},
    TFamilyName{".numbers", "Numbers spreadsheet (ZIP)"},
};

} // namespace

// The table has static storage, so the view stays valid for the whole run.
std::span<const TFamilyName> ZipFamily() {
    return Names;
}

} // namespace cofferly
