#include "ZipFamily.h"

#include "ZipFormat.h"
#include "engine/Naming.h"

#include <array>

namespace cofferly {
namespace {

// Every name of the family, in one place.
constexpr std::array ZipFamily = {
    TZipKind{".zip", ZipArchiveKind},
    TZipKind{".zipx", ZipArchiveKind},
    TZipKind{".docx", "Word document (ZIP)"},
    TZipKind{".docm", "Word document (ZIP)"},
    TZipKind{".dotx", "Word template (ZIP)"},
    TZipKind{".xlsx", "Excel workbook (ZIP)"},
    TZipKind{".xlsm", "Excel workbook (ZIP)"},
    TZipKind{".xlsb", "Excel workbook (ZIP)"},
    TZipKind{".xltx", "Excel template (ZIP)"},
    TZipKind{".pptx", "PowerPoint presentation (ZIP)"},
    TZipKind{".pptm", "PowerPoint presentation (ZIP)"},
    TZipKind{".ppsx", "PowerPoint slide show (ZIP)"},
    TZipKind{".potx", "PowerPoint template (ZIP)"},
    TZipKind{".odt", "OpenDocument text (ZIP)"},
    TZipKind{".ods", "OpenDocument spreadsheet (ZIP)"},
    TZipKind{".odp", "OpenDocument presentation (ZIP)"},
    TZipKind{".odg", "OpenDocument drawing (ZIP)"},
    TZipKind{".odf", "OpenDocument formula (ZIP)"},
    TZipKind{".ott", "OpenDocument text template (ZIP)"},
    TZipKind{".ots", "OpenDocument spreadsheet template (ZIP)"},
    TZipKind{".otp", "OpenDocument presentation template (ZIP)"},
    TZipKind{".epub", "EPUB e-book (ZIP)"},
    TZipKind{".jar", "Java archive (ZIP)"},
    TZipKind{".war", "Java web application (ZIP)"},
    TZipKind{".ear", "Java enterprise application (ZIP)"},
    TZipKind{".aar", "Android library (ZIP)"},
    TZipKind{".apk", "Android package (ZIP)"},
    TZipKind{".aab", "Android app bundle (ZIP)"},
    TZipKind{".xpi", "browser add-on (ZIP)"},
    TZipKind{".whl", "Python wheel (ZIP)"},
    TZipKind{".egg", "Python egg (ZIP)"},
    TZipKind{".jmod", "Java module (ZIP)"},
    TZipKind{".nupkg", "NuGet package (ZIP)"},
    TZipKind{".vsix", "Visual Studio extension (ZIP)"},
    TZipKind{".cbz", "comic book archive (ZIP)"},
    TZipKind{".kmz", "KMZ map (ZIP)"},
    TZipKind{".3mf", "3MF model (ZIP)"},
    TZipKind{".ipa", "iOS app (ZIP)"},
    TZipKind{".appx", "Windows app package (ZIP)"},
    TZipKind{".msix", "Windows app package (ZIP)"},
    TZipKind{".xps", "XPS document (ZIP)"},
    TZipKind{".oxps", "XPS document (ZIP)"},
    TZipKind{".sketch", "Sketch document (ZIP)"},
    TZipKind{".key", "Keynote presentation (ZIP)", false},
    TZipKind{".pages", "Pages document (ZIP)"},
    TZipKind{".numbers", "Numbers spreadsheet (ZIP)"},
};

} // namespace

const TZipKind* ZipKindByName(std::string_view path) {
    for (const TZipKind& kind : ZipFamily)
        if (EndsWithIgnoringCase(path, kind.Suffix))
            return &kind;
    return nullptr;
}

bool StartsLikeZip(std::span<const std::uint8_t> head) {
    return SignedAt(head, 0, LocalHeader::Signature) || SignedAt(head, 0, EndRecord::Signature);
}

} // namespace cofferly
