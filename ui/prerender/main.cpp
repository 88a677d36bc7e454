// Renders the artwork of the windows' picture controls and window icons ahead of time, as the
// window would render it (ui/kit/Artwork.h), and lists the renderings for the resource compiler.
// Usage: cofferly_prerender OUTPUT_FOLDER
#include "ui/Unit2.h"
#include "ui/kit/Artwork.h"
#include "ui/lockLayout.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSvgRenderer>
#include <cstdio>
#include <set>
#include <tuple>

using namespace cofferly;

namespace {

// An artwork resource at a logical width and height and a pixel density.
using TRendering = std::tuple<QString, int, int, int>;

// Picture controls at every density rendered ahead; window icons at one, as the window system
// scales them itself.
std::set<TRendering> RenderingsOf(const TFormLayout& form) {
    std::set<TRendering> renderings;
    for (const TControlLayout& control : form.Controls) {
        if (control.Kind != ckImage) {
            continue;
        }
        for (const int ratio : PrerenderedRatios) {
            renderings.emplace(QString::fromLatin1(control.Look.Picture), control.Width,
                               control.Height, ratio);
        }
    }
    for (const int side : WindowIconSizes) {
        renderings.emplace(QString::fromLatin1(form.Icon), side, side, 1);
    }
    return renderings;
}

// The list of renderings for the resource compiler.
QByteArray ResourceList(const QStringList& files) {
    QByteArray list = "<RCC>\n  <qresource prefix=\"/prerendered\">\n";
    for (const QString& file : files) {
        list += "    <file>" + file.toUtf8() + "</file>\n";
    }
    return list + "  </qresource>\n</RCC>\n";
}

bool SameAsFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
}

// Writes bytes to path unless the file holds them already, so that its time stays and the build
// does not compile and link the renderings again for nothing. False when writing fails.
bool WriteChanged(const QString& path, const QByteArray& bytes, bool& changed) {
    if (SameAsFile(path, bytes)) {
        return true;
    }
    changed = true;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    // Text in the artwork needs the font database, which needs a platform; none is shown.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: cofferly_prerender OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cofferly_prerender: cannot make %s\n", argv[1]);
        return 1;
    }
    std::set<TRendering> renderings = RenderingsOf(Form1Layout());
    renderings.merge(RenderingsOf(Form2Layout()));

    QStringList files;
    bool changed = false;
    for (const auto& [artwork, width, height, ratio] : renderings) {
        QSvgRenderer renderer(artwork);
        const QSize size(width, height);
        const QString name = PrerenderedName(artwork, size, ratio);
        if (!renderer.isValid() ||
            !WriteChanged(folder.filePath(name),
                          PrerenderedBytes(RenderArtwork(renderer, size, ratio)), changed)) {
            std::fprintf(stderr, "cofferly_prerender: cannot render %s into %s\n",
                         qPrintable(artwork), qPrintable(folder.filePath(name)));
            return 1;
        }
        files.append(name);
    }
    // The resource compiler runs again when the list changes, so the list is written anew, even
    // unchanged, whenever a rendering has changed.
    const QString list = folder.filePath(QStringLiteral("prerendered.qrc"));
    const QByteArray listBytes = ResourceList(files);
    if (changed) {
        QFile::remove(list);
    }
    if (!WriteChanged(list, listBytes, changed)) {
        std::fprintf(stderr, "cofferly_prerender: cannot write %s\n", qPrintable(list));
        return 1;
    }
    return 0;
}
