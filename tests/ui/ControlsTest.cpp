/*
 * Checks the small controls by what they paint and by which handlers they run. The painting tests
 * give a control a palette of distinct colours, render it to an image and compare single pixels or
 * whole strips. The input tests send simulated mouse and key events and count the calls of OnClick
 * or OnChange, while the timer test lets real ticks arrive through the event loop.
 */
#include "TestSupport.h"
#include "ui/kit/Application.h"
#include "ui/kit/Bevel.h"
#include "ui/kit/Button.h"
#include "ui/kit/Edit.h"
#include "ui/kit/GroupBox.h"
#include "ui/kit/Image.h"
#include "ui/kit/Timer.h"

#include <QTemporaryDir>
#include <QTest>

using namespace cofferly;
using namespace cofferly::test;

namespace {

// QImage::pixel returns colours with full alpha, as qRgb makes them, so these values can be
// compared with it directly.
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Shadow = qRgb(200, 0, 0);
constexpr QRgb Highlight = qRgb(0, 0, 200);

// A white surface whose palette has a shadow and a highlight colour that can be told apart.
void PaintWhiteWithDistinctEdges(QWidget& surface) {
    // Auto-fill makes the widget paint its Window colour first; without it the white that the
    // tests expect around the edges would not be certain.
    QPalette palette = surface.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::Dark, QColor::fromRgb(Shadow));
    palette.setColor(QPalette::Light, QColor::fromRgb(Highlight));
    surface.setPalette(palette);
    surface.setAutoFillBackground(true);
}

// The status group's size, font and caption.
void SetUpStatusBox(TGroupBox& box) {
    PaintWhiteWithDistinctEdges(box);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    box.setFont(font);
    box.resize(713, 161);
    box.SetCaption(QStringLiteral("Program Status"));
}

} // namespace

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void Bevel_DrawsShadowOnTheNextToLastRow_AndHighlightOnTheLast();
    void GroupBox_IsFilled_WithAnEtchedFrame_data();
    void GroupBox_IsFilled_WithAnEtchedFrame();
    void GroupBox_CaptionInterruptsTheTopEdge();
    void GroupBox_CoversWhatLiesBeneathIt();
    void Picture_IsDrawnSharpAtTheScreensPixelDensity();
    void Image_ClickIsPressAndReleaseInside_data();
    void Image_ClickIsPressAndReleaseInside();
    void Button_SpaceKeyPressesIt();
    void Edit_ChangeRunsForEveryRealChange();
    void MaskedEdit_HidesTheCharactersButKeepsThem();
    void Timer_TicksThroughItsHandlerUntilDisabled();
};

// The bevel covers rows 72 to 80 and columns 8 to 704, so its last two rows are 79 and 80, and
// columns 7 and 705 lie just outside it.
void ControlsTest::Bevel_DrawsShadowOnTheNextToLastRow_AndHighlightOnTheLast() {
    QWidget parent;
    PaintWhiteWithDistinctEdges(parent);
    parent.resize(720, 100);
    // Declared after its parent so that it is destroyed first; in the other order the parent would
    // delete a child that lives on the stack.
    TBevel bevel(&parent);
    bevel.setGeometry(8, 72, 697, 9);

    const QImage image = Rendered(parent);
    QVERIFY(AllPixelsAre(image, QRect(8, 79, 697, 1), Shadow));
    QVERIFY(AllPixelsAre(image, QRect(8, 80, 697, 1), Highlight));
    QVERIFY(AllPixelsAre(image, QRect(8, 72, 697, 7), White));
    QCOMPARE(image.pixel(7, 79), White);
    QCOMPARE(image.pixel(705, 80), White);
}

// The box is 713 by 161, so its last column is 712 and its last row 160. The etching is a shadow
// frame from (0,6) to (711,159) and a highlight frame one pixel further right and down. That is
// why shadow is the outer line at the top and left but the inner one at the right and bottom.
void ControlsTest::GroupBox_IsFilled_WithAnEtchedFrame_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QRgb>("colour");
    // The frame's top edge runs through the middle of the caption's 12-pixel line, at row 6.
    QTest::newRow("top edge, outer line") << QPoint(400, 6) << Shadow;
    QTest::newRow("top edge, inner line") << QPoint(400, 7) << Highlight;
    QTest::newRow("left edge, outer line") << QPoint(0, 80) << Shadow;
    QTest::newRow("left edge, inner line") << QPoint(1, 80) << Highlight;
    QTest::newRow("right edge, inner line") << QPoint(711, 80) << Shadow;
    QTest::newRow("right edge, outer line") << QPoint(712, 80) << Highlight;
    QTest::newRow("bottom edge, inner line") << QPoint(400, 159) << Shadow;
    QTest::newRow("bottom edge, outer line") << QPoint(400, 160) << Highlight;
    QTest::newRow("above the frame") << QPoint(400, 2) << White;
    QTest::newRow("inside") << QPoint(400, 80) << White;
}

void ControlsTest::GroupBox_IsFilled_WithAnEtchedFrame() {
    QFETCH(QPoint, point);
    QFETCH(QRgb, colour);
    TGroupBox box(nullptr, White);
    SetUpStatusBox(box);
    QCOMPARE(Rendered(box).pixel(point), colour);
}

// The caption starts at column 8, and the edge must stop for exactly its measured width: columns 7
// and 8 + captionWidth have the shadow again. Within the gap the test asks only for "not shadow",
// because the letters put their own ink on row 6.
void ControlsTest::GroupBox_CaptionInterruptsTheTopEdge() {
    TGroupBox box(nullptr, White);
    SetUpStatusBox(box);
    const QImage image = Rendered(box);
    const int captionWidth = box.fontMetrics().horizontalAdvance(box.Caption());
    for (int x = 8; x < 8 + captionWidth; ++x) {
        QVERIFY(image.pixel(x, 6) != Shadow);
    }
    QCOMPARE(image.pixel(7, 6), Shadow);
    QCOMPARE(image.pixel(8 + captionWidth, 6), Shadow);
}

// Siblings created later are stacked higher, so the box has to be made after the red widget to lie
// over it. Both contain the point (100,75), and childAt returns the topmost.
void ControlsTest::GroupBox_CoversWhatLiesBeneathIt() {
    QWidget parent;
    parent.resize(300, 200);
    QWidget beneath(&parent);
    beneath.setGeometry(50, 50, 100, 50);
    beneath.setAutoFillBackground(true);
    QPalette red = beneath.palette();
    red.setColor(QPalette::Window, Qt::red);
    beneath.setPalette(red);
    TGroupBox box(&parent, White);
    box.setGeometry(10, 10, 280, 180);

    QVERIFY(AllPixelsAre(Rendered(parent), QRect(50, 50, 100, 50), White));
    QCOMPARE(parent.childAt(QPoint(100, 75)), &box);
}

// Columns 50 and 51 of the double-density target both belong to logical column 25. Black beside
// white there is possible only if the picture is drawn at 100 by 100 pixels; one drawn at 50 by 50
// and enlarged could not separate them.
void ControlsTest::Picture_IsDrawnSharpAtTheScreensPixelDensity() {
    QTemporaryDir folder;
    const QString file = WriteEdgePicture(folder);
    QVERIFY(!file.isEmpty());
    TImage image(nullptr, file);
    image.resize(50, 50);

    QPixmap doubleDensity(100, 100);
    doubleDensity.setDevicePixelRatio(2);
    // Red occurs in none of the expected pixels, so a spot that the image leaves unpainted shows
    // up as a failure.
    doubleDensity.fill(Qt::red);
    image.render(&doubleDensity);
    const QImage pixels = doubleDensity.toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(pixels.pixel(50, 40), qRgb(0, 0, 0));
    QCOMPARE(pixels.pixel(51, 40), qRgb(255, 255, 255));
    QCOMPARE(pixels.pixel(99, 99), qRgb(255, 255, 255));
}

void ControlsTest::Image_ClickIsPressAndReleaseInside_data() {
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("clicks");
    QTest::newRow("released inside") << QPoint(25, 25) << 1;
    QTest::newRow("released outside") << QPoint(80, 25) << 0;
}

// The release goes to the same widget even when its point lies outside, as it does for a widget
// that holds the mouse after a press. At x = 80 it is past the 50-pixel width, so no click may be
// counted.
void ControlsTest::Image_ClickIsPressAndReleaseInside() {
    QFETCH(QPoint, release);
    QFETCH(int, clicks);
    TImage image(nullptr, QString());
    image.resize(50, 50);
    int clicked = 0;
    image.OnClick = [&] { ++clicked; };
    QTest::mousePress(&image, Qt::LeftButton, {}, QPoint(25, 25));
    QTest::mouseRelease(&image, Qt::LeftButton, {}, release);
    QCOMPARE(clicked, clicks);
}

void ControlsTest::Button_SpaceKeyPressesIt() {
    TButton button(nullptr);
    int clicked = 0;
    button.OnClick = [&] { ++clicked; };
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(clicked, 1);
    // Enter in a dialog presses a default or auto-default button; with both flags off this one
    // does not take that part.
    QVERIFY(!button.autoDefault());
    QVERIFY(!button.isDefault());
}

// Typing two characters counts as two changes. Text set by the program counts as well, but setting
// the same text again leaves the count at 3.
void ControlsTest::Edit_ChangeRunsForEveryRealChange() {
    TEdit edit(nullptr, TLook{});
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    QTest::keyClicks(&edit, QStringLiteral("ab"));
    QCOMPARE(changes, 2);
    edit.setText(QStringLiteral("set by the program"));
    QCOMPARE(changes, 3);
    edit.setText(QStringLiteral("set by the program"));
    QCOMPARE(changes, 3);
}

// text() returns what was typed, including the blank, while displayText() returns what the field
// shows.
void ControlsTest::MaskedEdit_HidesTheCharactersButKeepsThem() {
    TEdit edit(nullptr, TLook{.Masked = true});
    QTest::keyClicks(&edit, QStringLiteral("Se cret"));
    QCOMPARE(edit.text(), QStringLiteral("Se cret"));
    QCOMPARE(edit.echoMode(), QLineEdit::Password);
    QVERIFY(!edit.displayText().contains(u'S'));
}

void ControlsTest::Timer_TicksThroughItsHandlerUntilDisabled() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    QObject owner;
    TTimer timer(&owner, "Timer9", 1);
    QCOMPARE(timer.objectName(), QStringLiteral("Timer9"));
    QCOMPARE(timer.Interval(), 1);
    QVERIFY(timer.Enabled());
    int ticks = 0;
    // The timer is switched off from inside its own handler at the third tick, which must be
    // allowed; QTRY_COMPARE keeps the event loop running until the count reaches 3.
    timer.OnTimer = [&] {
        if (++ticks == 3) {
            timer.SetEnabled(false);
        }
    };
    QTRY_COMPARE(ticks, 3);
    QVERIFY(!timer.Enabled());
}

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
