// The artwork the build renders ahead of time must be exactly what the window would render
// itself, for every picture and window icon of both windows; where the build rendered nothing,
// the window falls back to the artwork.
#include "ui/kit/Artwork.h"

#include "ui/Unit2.h"
#include "ui/lockLayout.h"

#include <QSvgRenderer>
#include <QTest>

using namespace cofferly;

namespace {

// Compares the build's rendering with one made now; returns what differs, or nothing.
QString Mismatch(const QString& artwork, QSize size, int ratio) {
    const QString what = QStringLiteral("%1 at %2x%3@%4x")
                             .arg(artwork)
                             .arg(size.width())
                             .arg(size.height())
                             .arg(ratio);
    const QPixmap prerendered = LoadPrerendered(artwork, size, ratio);
    if (prerendered.isNull()) {
        return what + QStringLiteral(": not rendered by the build");
    }
    if (prerendered.devicePixelRatio() != ratio) {
        return what + QStringLiteral(": wrong pixel density");
    }
    QSvgRenderer renderer(artwork);
    const QImage now = RenderArtwork(renderer, size, ratio);
    if (prerendered.toImage().convertToFormat(PrerenderedFormat) != now) {
        return what + QStringLiteral(": differs from the artwork rendered now");
    }
    return {};
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void EveryPictureAndIcon_IsRenderedByTheBuildExactlyAsAtRunTime();
    void WindowIcon_IsMadeOfTheBuildsRenderings();
    void SizeOrDensityNotRendered_IsLeftToTheArtwork();
};

void ArtworkTest::EveryPictureAndIcon_IsRenderedByTheBuildExactlyAsAtRunTime() {
    QStringList mismatches;
    for (const TFormLayout* form : {&Form1Layout(), &Form2Layout()}) {
        for (const TControlLayout& control : form->Controls) {
            if (control.Kind != ckImage) {
                continue;
            }
            for (const int ratio : PrerenderedRatios) {
                mismatches << Mismatch(QString::fromLatin1(control.Look.Picture),
                                       QSize(control.Width, control.Height), ratio);
            }
        }
        for (const int side : WindowIconSizes) {
            mismatches << Mismatch(QString::fromLatin1(form->Icon), QSize(side, side), 1);
        }
    }
    mismatches.removeAll(QString());
    QVERIFY2(mismatches.isEmpty(), qPrintable(mismatches.join(QLatin1Char('\n'))));
}

void ArtworkTest::WindowIcon_IsMadeOfTheBuildsRenderings() {
    const QIcon icon = LoadWindowIcon(QString::fromLatin1(Form1Layout().Icon));
    QList<QSize> expected;
    for (const int side : WindowIconSizes) {
        expected << QSize(side, side);
    }
    QCOMPARE(icon.availableSizes(), expected);
}

void ArtworkTest::SizeOrDensityNotRendered_IsLeftToTheArtwork() {
    const QString banner = QStringLiteral(":/banner.svg");
    QVERIFY(!LoadPrerendered(banner, QSize(800, 113), 1).isNull());
    QVERIFY(LoadPrerendered(banner, QSize(400, 56), 1).isNull());
    QVERIFY(LoadPrerendered(banner, QSize(800, 113), 1.5).isNull());
    // The icon of artwork the build never saw still comes from the artwork.
    QVERIFY(LoadWindowIcon(QStringLiteral(":/help.svg")).availableSizes().isEmpty());
    QVERIFY(!LoadWindowIcon(QStringLiteral(":/help.svg")).pixmap(32).isNull());
}

QTEST_MAIN(ArtworkTest)

#include "ArtworkTest.moc"
