/*
 * Checks the placement arithmetic on plain rectangles, with no window or application object.
 * PlaceOnScreen gets a designed position, an outer size and the available area, while
 * CentredOnScreen gets a size and a whole screen. Both tests read their input and expected
 * position from table rows, so a new case needs only a row.
 */
#include "ui/kit/Placement.h"

#include <QMargins>
#include <QTest>

using namespace cofferly;

namespace {

// Outer sizes of the two windows in a frame with a 1-pixel border and a 20-pixel title bar.
constexpr QSize MainWindow(802, 454);
// With the size above, the right edge falls at 278 + 802 = 1080 and the bottom at 37 + 454 = 491.
// The rows below are chosen around these limits.
constexpr QPoint MainWindowPlace(278, 37);
constexpr QSize HelpWindow(678, 626);
// The right edge is at 315 + 678 = 993 and the bottom at 84 + 626 = 710.
constexpr QPoint HelpWindowPlace(315, 84);

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void Window_StaysAtItsPlaceWhereItFits_ElseMovesJustEnough_data();
    void Window_StaysAtItsPlaceWhereItFits_ElseMovesJustEnough();
    void Dialog_IsCentredByItsFrame_WithAThirdOfTheRemainingHeightAbove_data();
    void Dialog_IsCentredByItsFrame_WithAThirdOfTheRemainingHeightAbove();
};

void PlacementTest::Window_StaysAtItsPlaceWhereItFits_ElseMovesJustEnough_data() {
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("scale");
    // What panels take from the screen's edges, in the scaled pixels that windows are placed in.
    QTest::addColumn<QMargins>("panels");
    QTest::addColumn<QPoint>("designed");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");

    const QMargins none;
    const QMargins topPanel(0, 28, 0, 0);
    const QMargins leftDockAndBottomPanel(48, 0, 0, 40);
    const auto row = [](const char* name, QSize screen, int scale, QMargins panels, QPoint designed,
                        QSize outer, QPoint expected) {
        QTest::newRow(name) << screen << scale << panels << designed << outer << expected;
    };

    row("main, 1920x1080 at 1x: fits", {1920, 1080}, 1, none, MainWindowPlace, MainWindow,
        MainWindowPlace);
    row("main, 1280x1024 at 1x: fits", {1280, 1024}, 1, none, MainWindowPlace, MainWindow,
        MainWindowPlace);
    row("main, 1080 wide: fits to the pixel", {1080, 800}, 1, none, MainWindowPlace, MainWindow,
        MainWindowPlace);
    // One pixel narrower than the window's right edge at 1080, so it moves left by exactly that
    // pixel: 1079 - 802 = 277.
    row("main, 1079 wide: one pixel left", {1079, 800}, 1, none, MainWindowPlace, MainWindow,
        {277, 37});
    row("main, 1366x768 with a top panel: fits", {1366, 768}, 1, topPanel, MainWindowPlace,
        MainWindow, MainWindowPlace);
    row("main, 1024x768 at 1x: left just enough", {1024, 768}, 1, none, MainWindowPlace, MainWindow,
        {222, 37});
    // The scaled screen is 960x540, so the left becomes 960 - 802 = 158. The bottom at 491 still
    // fits and the top stays.
    row("main, 1920x1080 at 2x: left just enough", {1920, 1080}, 2, none, MainWindowPlace,
        MainWindow, {158, 37});
    // The scaled screen is 640 wide, less than 802. The left edge wins then, and the overflow goes
    // off the right.
    row("main, 1280x1024 at 2x: wider than the screen", {1280, 1024}, 2, none, MainWindowPlace,
        MainWindow, {0, 37});
    row("main, 1280x1024 at 2x with a top panel", {1280, 1024}, 2, topPanel, MainWindowPlace,
        MainWindow, {0, 37});
    row("main, 1280x800 at 2x: higher than the screen", {1280, 800}, 2, none, MainWindowPlace,
        MainWindow, {0, 0});
    // 454 doesn't fit into the 372 pixels left below the panel, so the top goes to the panel's
    // lower edge, not to 0.
    row("main, 1280x800 at 2x with a top panel: below it", {1280, 800}, 2, topPanel,
        MainWindowPlace, MainWindow, {0, 28});
    // The available area starts at 48 and ends at 512 - 40 = 472. The window is too wide, so it
    // starts at 48, and it moves up to 472 - 454 = 18.
    row("main, 1280x1024 at 2x with a left dock and a bottom panel", {1280, 1024}, 2,
        leftDockAndBottomPanel, MainWindowPlace, MainWindow, {48, 18});
    // The area runs from 28 to 490, which is 462 high and just holds the window, so the top is 490
    // - 454 = 36.
    row("main, 1366x980 at 2x with a top panel: up just enough", {1366, 980}, 2, topPanel,
        MainWindowPlace, MainWindow, {0, 36});
    row("help, 1280x1024 at 1x: fits", {1280, 1024}, 1, none, HelpWindowPlace, HelpWindow,
        HelpWindowPlace);
    row("help, 1366x768 at 1x with a top panel: up just enough", {1366, 768}, 1, topPanel,
        HelpWindowPlace, HelpWindow, {315, 84});
    // 700 - 626 = 74, still below the panel's edge at 28.
    row("help, 1366x700 at 1x with a top panel: up just enough", {1366, 700}, 1, topPanel,
        HelpWindowPlace, HelpWindow, {315, 74});
    row("help, 1920x1080 at 2x: left, higher than the screen", {1920, 1080}, 2, none,
        HelpWindowPlace, HelpWindow, {282, 0});
    row("help, 1280x1024 at 2x: top left", {1280, 1024}, 2, none, HelpWindowPlace, HelpWindow,
        {0, 0});
    row("help, 1280x1024 at 2x with a top panel: below it", {1280, 1024}, 2, topPanel,
        HelpWindowPlace, HelpWindow, {0, 28});
}

void PlacementTest::Window_StaysAtItsPlaceWhereItFits_ElseMovesJustEnough() {
    QFETCH(QSize, screen);
    QFETCH(int, scale);
    QFETCH(QMargins, panels);
    QFETCH(QPoint, designed);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    // The screen is divided by the scale before the panels are taken off, because the margins are
    // already in scaled pixels.
    const QRect available = QRect(QPoint(0, 0), screen / scale).marginsRemoved(panels);

    const QPoint place = PlaceOnScreen(designed, outer, available);

    QCOMPARE(place, expected);
    const QRect shown = QRect(place, outer).intersected(available);
    // In each direction the window must show whole, or fill the available area if it is larger.
    // This holds the expected positions in the table to the same rule.
    QVERIFY(shown.size() == outer.boundedTo(available.size()));
}

void PlacementTest::Dialog_IsCentredByItsFrame_WithAThirdOfTheRemainingHeightAbove_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");
    // (1280 - 624) / 2 = 328 across, and (1024 - 435) / 3 = 196 down, with the remainder dropped.
    QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << QSize(624, 435) << QPoint(328, 196);
    QTest::newRow("odd room left over, rounded towards the top left")
        << QRect(0, 0, 1280, 1024) << QSize(625, 436) << QPoint(327, 196);
    // The screen's own origin is added: 1920 + 328 = 2248.
    QTest::newRow("a second screen to the right")
        << QRect(1920, 0, 1280, 1024) << QSize(624, 435) << QPoint(2248, 196);
    // Likewise downwards: 1080 + (1080 - 435) / 3 = 1295.
    QTest::newRow("a screen below another")
        << QRect(0, 1080, 1920, 1080) << QSize(624, 435) << QPoint(648, 1295);
}

void PlacementTest::Dialog_IsCentredByItsFrame_WithAThirdOfTheRemainingHeightAbove() {
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);

    QCOMPARE(CentredOnScreen(outer, screen), expected);
}

// Only geometry values are used, so no application object is created.
QTEST_APPLESS_MAIN(PlacementTest)
#include "PlacementTest.moc"
