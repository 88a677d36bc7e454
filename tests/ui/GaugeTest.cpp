/*
 * Checks the gauge's arithmetic and its painting. The number tests set a maximum and a progress
 * and read back the percentage or the clamped progress. The bar test builds two reference
 * pictures, one as if the whole bar were filled and one as if it were empty, and expects the gauge
 * to match the first up to the fill's edge and the second beyond it. The redraw test counts paint
 * events before and after the event loop runs.
 */
#include "ui/kit/Gauge.h"

#include "TestSupport.h"

#include <QPainter>
#include <QTest>
#include <cstdint>

using namespace cofferly;
using namespace cofferly::test;

namespace {

constexpr QSize BarSize(713, 33);
constexpr QRgb LockBlue = qRgb(87, 90, 227);

// The whole bar in one colour with the percentage printed in the middle in another, framed.
QFont WindowFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    return font;
}

// Drawn by the same font, alignment and rectangle for both references, so the text falls on the
// same pixels in each and only the colours differ.
QImage ExpectedBar(const QString& text, QRgb fill, QRgb ink) {
    QPixmap canvas = WhiteCanvas(BarSize);
    QPainter painter(&canvas);
    const QRect inner(1, 1, BarSize.width() - 2, BarSize.height() - 2);
    painter.setPen(Qt::black);
    // A one-pixel outline covers one column and one row more than the size given, hence the - 1:
    // it runs from column 0 to 712 and row 0 to 32, around the inner 711 by 31.
    painter.drawRect(0, 0, BarSize.width() - 1, BarSize.height() - 1);
    painter.fillRect(inner, QColor::fromRgb(fill));
    painter.setFont(WindowFont());
    painter.setPen(QColor::fromRgb(ink));
    painter.drawText(inner, Qt::AlignCenter, text);
    // The painter must be finished with the pixmap before its content is read.
    painter.end();
    return canvas.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class GaugeTest : public QObject {
    Q_OBJECT

private slots:
    void PercentDone_IsTheWholePercentage_data();
    void PercentDone_IsTheWholePercentage();
    void Progress_IsKeptWithinZeroAndMaxValue_data();
    void Progress_IsKeptWithinZeroAndMaxValue();
    void Bar_IsFilledOverThePercentageOfItsInnerWidth_WithInverseText_data();
    void Bar_IsFilledOverThePercentageOfItsInnerWidth_WithInverseText();
    void Bar_RedrawsAtOnce_OnlyWhenWhatItShowsChanges_data();
    void Bar_RedrawsAtOnce_OnlyWhenWhatItShowsChanges();
};

// The fraction is dropped, never rounded up: 254 of 255 is 99.6 percent and gives 99, so 100
// appears only at the very end. A maximum of 0 must give 0 rather than divide by it. In the last
// row 524288 is the smallest progress that reaches 50 percent of 1048575.
void GaugeTest::PercentDone_IsTheWholePercentage_data() {
    QTest::addColumn<qint64>("maxValue");
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<int>("percent");
    QTest::newRow("start") << qint64(100) << qint64(0) << 0;
    QTest::newRow("half") << qint64(100) << qint64(50) << 50;
    QTest::newRow("third drops its fraction") << qint64(3) << qint64(1) << 33;
    QTest::newRow("two thirds drop their fraction") << qint64(3) << qint64(2) << 66;
    QTest::newRow("one block short of the end") << qint64(255) << qint64(254) << 99;
    QTest::newRow("full") << qint64(7) << qint64(7) << 100;
    QTest::newRow("maximum 0") << qint64(0) << qint64(0) << 0;
    QTest::newRow("a million blocks") << qint64(1048575) << qint64(524288) << 50;
}

void GaugeTest::PercentDone_IsTheWholePercentage() {
    QFETCH(qint64, maxValue);
    QFETCH(qint64, progress);
    QFETCH(int, percent);
    TGauge gauge(nullptr);
    // The maximum comes first because progress is clamped to the maximum in force: 524288 set
    // before it would be cut down.
    gauge.SetMaxValue(maxValue);
    gauge.SetProgress(progress);
    QCOMPARE(gauge.PercentDone(), percent);
}

void GaugeTest::Progress_IsKeptWithinZeroAndMaxValue_data() {
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<qint64>("maxValue");
    QTest::addColumn<qint64>("kept");
    QTest::newRow("below 0") << qint64(-5) << qint64(100) << qint64(0);
    QTest::newRow("above the maximum") << qint64(150) << qint64(100) << qint64(100);
    QTest::newRow("maximum lowered below it") << qint64(80) << qint64(50) << qint64(50);
    QTest::newRow("maximum lowered to 0") << qint64(80) << qint64(0) << qint64(0);
    QTest::newRow("maximum raised above it") << qint64(80) << qint64(200) << qint64(80);
}

// Progress is set first here, against the gauge's initial maximum, and the maximum afterwards, so
// both setters have to clamp. With 80 and then a maximum of 50, the progress must follow down to
// 50; with 200 it stays at 80.
void GaugeTest::Progress_IsKeptWithinZeroAndMaxValue() {
    QFETCH(qint64, progress);
    QFETCH(qint64, maxValue);
    QFETCH(qint64, kept);
    TGauge gauge(nullptr);
    gauge.SetProgress(progress);
    gauge.SetMaxValue(maxValue);
    QCOMPARE(gauge.Progress(), kept);
}

void GaugeTest::Bar_IsFilledOverThePercentageOfItsInnerWidth_WithInverseText_data() {
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<QRgb>("foreColor");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("filledWidth");
    // The inner width is 711: a percentage p fills 711 * p / 100 pixels, the fraction dropped.
    QTest::newRow("empty") << qint64(0) << qRgb(0, 0, 0) << "0%" << 0;
    // 711 * 1 / 100 is 7.11, so 7 columns; likewise 50 percent gives 355.5 and fills 355, and 99
    // percent gives 703.89 and fills 703.
    QTest::newRow("1 percent in lock blue") << qint64(1) << LockBlue << "1%" << 7;
    QTest::newRow("half in lock blue, the text across the edge")
        << qint64(50) << LockBlue << "50%" << 355;
    QTest::newRow("99 percent in red") << qint64(99) << qRgb(255, 0, 0) << "99%" << 703;
    QTest::newRow("full in black") << qint64(100) << qRgb(0, 0, 0) << "100%" << 711;
}

// No maximum is set, so the expected texts also require that a new gauge counts to 100.
void GaugeTest::Bar_IsFilledOverThePercentageOfItsInnerWidth_WithInverseText() {
    QFETCH(qint64, progress);
    QFETCH(QRgb, foreColor);
    QFETCH(QString, text);
    QFETCH(int, filledWidth);
    TGauge gauge(nullptr);
    gauge.setFont(WindowFont());
    gauge.resize(BarSize);
    gauge.SetForeColor(foreColor);
    gauge.SetProgress(progress);

    const QImage bar = Rendered(gauge);
    // The text over the fill has the inverse of the fore colour: lock blue (87, 90, 227) gives
    // (168, 165, 28).
    const QImage whereFilled =
        ExpectedBar(text, foreColor,
                    qRgb(255 - qRed(foreColor), 255 - qGreen(foreColor), 255 - qBlue(foreColor)));
    const QImage whereEmpty = ExpectedBar(text, qRgb(255, 255, 255), qRgb(0, 0, 0));
    for (int y = 0; y < BarSize.height(); ++y) {
        for (int x = 0; x < BarSize.width(); ++x) {
            // Column 0 is the frame, so the fill starts at 1. At 50 percent columns 1 to 355 come
            // from the filled picture and the rest from the empty one, which lets the text change
            // colour in the middle of a letter. The frame is black in both pictures, so its rows
            // match either way.
            const bool filled = x >= 1 && x <= filledWidth;
            const QRgb expected = filled ? whereFilled.pixel(x, y) : whereEmpty.pixel(x, y);
            if (bar.pixel(x, y) != expected) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(bar.pixel(x, y), 0, 16)
                                     .arg(expected, 0, 16)));
            }
        }
    }
}

// The change column names a case that the test body turns into one call of a setter.
void GaugeTest::Bar_RedrawsAtOnce_OnlyWhenWhatItShowsChanges_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("redraws");
    QTest::newRow("new fore colour") << "foreColor" << true;
    QTest::newRow("same fore colour") << "sameForeColor" << false;
    QTest::newRow("new maximum") << "maxValue" << true;
    QTest::newRow("same maximum") << "sameMaxValue" << false;
    QTest::newRow("progress within the same whole percentage") << "progressSamePercent" << false;
    QTest::newRow("progress to the next whole percentage") << "progressNextPercent" << true;
    QTest::newRow("progress clamped to where it is") << "progressClamped" << false;
}

void GaugeTest::Bar_RedrawsAtOnce_OnlyWhenWhatItShowsChanges() {
    QFETCH(QString, change);
    QFETCH(bool, redraws);
    QWidget window;
    window.resize(BarSize);
    TGauge gauge(&window);
    gauge.resize(BarSize);
    gauge.SetMaxValue(1000);
    // 20 of 1000 is 2 percent, which 29 keeps and 30 raises to 3. The clamped case starts at the
    // maximum, so that 5000 is cut back to the value already there.
    gauge.SetProgress(change == u"progressClamped" ? 1000 : 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Handles the paint events that showing the window caused, before the counter below starts;
    // otherwise they could be counted as redraws.
    QCoreApplication::processEvents();
    const TEventCounter paints(gauge, QEvent::Paint);

    if (change == u"foreColor") {
        gauge.SetForeColor(qRgb(255, 0, 0));
    } else if (change == u"sameForeColor") {
        // Black has to be the colour a new gauge starts with, since the test sets none before
        // this.
        gauge.SetForeColor(qRgb(0, 0, 0));
    } else if (change == u"maxValue") {
        // Doubling the maximum halves the share: 20 of 2000 is 1 percent, so the bar and its text
        // change though the progress does not.
        gauge.SetMaxValue(2000);
    } else if (change == u"sameMaxValue") {
        gauge.SetMaxValue(1000);
    } else if (change == u"progressSamePercent") {
        gauge.SetProgress(29);
    } else if (change == u"progressNextPercent") {
        gauge.SetProgress(30);
    } else if (change == u"progressClamped") {
        gauge.SetProgress(5000);
    }
    // At once: before any event is handled.
    QCOMPARE(paints.Count(), redraws ? 1 : 0);
    // And nothing left over for later.
    QCoreApplication::processEvents();
    // A redraw that was merely scheduled would be missing from the first count and would appear in
    // this one.
    QCOMPARE(paints.Count(), redraws ? 1 : 0);
}

QTEST_MAIN(GaugeTest)
#include "GaugeTest.moc"
