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
#include <QTextStream>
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

bool WriteList(const QString& path, const QStringList& files) {
    QFile list(path);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QTextStream out(&list);
    out << "<RCC>\n  <qresource prefix=\"/prerendered\">\n";
    for (const QString& file : files) {
        out << "    <file>" << file << "</file>\n";
    }
    out << "  </qresource>\n</RCC>\n";
    out.flush();
    return list.error() == QFile::NoError;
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
    for (const auto& [artwork, width, height, ratio] : renderings) {
        QSvgRenderer renderer(artwork);
        const QSize size(width, height);
        const QString name = PrerenderedName(artwork, size, ratio);
        if (!renderer.isValid() ||
            !SavePrerendered(RenderArtwork(renderer, size, ratio), folder.filePath(name))) {
            std::fprintf(stderr, "cofferly_prerender: cannot render %s into %s\n",
                         qPrintable(artwork), qPrintable(folder.filePath(name)));
            return 1;
        }
        files.append(name);
    }
    const QString list = folder.filePath(QStringLiteral("prerendered.qrc"));
    if (!WriteList(list, files)) {
        std::fprintf(stderr, "cofferly_prerender: cannot write %s\n", qPrintable(list));
        return 1;
    }
    return 0;
}
