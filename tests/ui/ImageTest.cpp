#include "ui/kit/Image.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <QTest>
#include <array>

using namespace cofferly;
using namespace cofferly::test;

namespace {

constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);

// The picture painted into a red surface of its size at that pixel density, in device pixels.
QImage Rendered(TImage& image, qreal ratio) {
    QPixmap surface((QSizeF(image.size()) * ratio).toSize());
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::red);
    image.render(&surface);
    return surface.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ImageTest : public QObject {
    Q_OBJECT

private slots:
    void Picture_FollowsEveryChangeOfSizeAndPixelDensity();
};

void ImageTest::Picture_FollowsEveryChangeOfSizeAndPixelDensity() {
    QTemporaryDir folder;
    const QString file = WriteEdgePicture(folder);
    QVERIFY(!file.isEmpty());
    TImage image(nullptr, file);

    struct TStep {
        const char* Name;
        int Side;
        qreal Ratio;
        // Device pixel columns: the last wholly black one, and the first wholly white one.
        int LastBlack;
        int FirstWhite;
    };
    // One picture painted in turn: each step must show the artwork drawn afresh for its size
    // and density, never a rendering kept from the step before.
    const std::array steps{
        TStep{"artwork's own size", 50, 1, 24, 26},
        TStep{"double density", 50, 2, 50, 51},
        TStep{"single density again", 50, 1, 24, 26},
        TStep{"twice the size", 100, 1, 50, 51},
        TStep{"twice the size at double density", 100, 2, 101, 102},
    };
    for (const TStep& step : steps) {
        image.resize(step.Side, step.Side);
        const QImage pixels = Rendered(image, step.Ratio);
        const int last = pixels.width() - 1;
        QVERIFY2(pixels.pixel(step.LastBlack, last) == Black, step.Name);
        QVERIFY2(pixels.pixel(step.FirstWhite, 0) == White, step.Name);
        QVERIFY2(pixels.pixel(last, last) == White, step.Name);
        // The blended column of a sharp rendering, where a scaled one would show black or white.
        for (int column = step.LastBlack + 1; column < step.FirstWhite; ++column) {
            QVERIFY2(pixels.pixel(column, 0) != Black && pixels.pixel(column, 0) != White,
                     step.Name);
        }
    }
}

QTEST_MAIN(ImageTest)

#include "ImageTest.moc"
