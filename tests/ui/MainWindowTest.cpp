/*
 * Checks the main window before any job runs: frame, layout, fonts, stacking, drawing, focus,
 * timers, dialog entries and the state set at creation. A fresh TProgram is built in each test, so
 * changes to its form do not carry over, and the one test that alters application-wide settings
 * puts them back. Layout, font and stacking tests find controls by object name from data tables
 * and work on a form that is not shown. Drawing tests render the form or a field to an image and
 * compare pixels. Focus tests and window clicks need a shown and active window, which
 * ShowAndActivate provides.
 */
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "engine/InOutError.h"

#include <QMessageBox>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>

using namespace cofferly;
using namespace cofferly::test;

namespace {

// Labels and group boxes keep their text as a caption, buttons and fields as text. Controls of
// another kind give an empty string, which matches the empty text in the layout table for
// pictures, the gauge and the bevel.
QString TextOf(const QWidget& control) {
    if (const auto* label = qobject_cast<const TLabel*>(&control)) {
        return label->Caption();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
        return button->text();
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(&control)) {
        return edit->text();
    }
    if (const auto* groupBox = qobject_cast<const TGroupBox*>(&control)) {
        return groupBox->Caption();
    }
    return QString();
}

// The search goes through nested children too, so the labels inside GroupBox1 are found from the
// form. A misspelt name ends the whole test run through qFatal, because a reference cannot be
// returned for a null pointer.
QWidget& ControlNamed(QWidget& form, const QString& name) {
    auto* control = form.findChild<QWidget*>(name);
    if (control == nullptr) {
        qFatal("no control named %s", qPrintable(name));
    }
    return *control;
}

// Climbs from the widget through its parents. This is needed because childAt() returns the
// innermost widget, such as a label inside GroupBox1. A null widget, meaning that nothing was hit,
// gives false.
bool IsOrLiesIn(const QWidget* widget, const QWidget& container) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (widget == &container) {
            return true;
        }
    }
    return false;
}

// The pictures drawn on white one over the other, the last uppermost.
QImage RenderedSvg(const QStringList& files, QSize size) {
    QPixmap canvas = WhiteCanvas(size);
    QPainter painter(&canvas);
    for (const QString& file : files) {
        QSvgRenderer(file).render(&painter, QRectF(QPointF(0, 0), size));
    }
    // The painter has to let go of the pixmap before its content is read. The format without
    // transparency lets the pixels be compared directly with opaque colours.
    painter.end();
    return canvas.toImage().convertToFormat(QImage::Format_RGB32);
}

// Focus and key tests depend on an active window. If the wait fails, QVERIFY leaves this helper
// and marks the test as failed, but by default the caller still goes on.
void ShowAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void Window_HasItsCaptionPlaceClientAreaColourAndFrame();
    void Control_IsLaidOutAsDesigned_data();
    void Control_IsLaidOutAsDesigned();
    void Control_HasItsDesignedFont_data();
    void Control_HasItsDesignedFont();
    void UppermostControl_IsTheOneTheStackingRulesGive_data();
    void UppermostControl_IsTheOneTheStackingRulesGive();
    void ClickWhereTheExitButtonLies_HitsTheStatusGroupUntilItIsHidden();
    void OutputPathLabel_CoversTheInputPathLabel_ButForTwoStrips();
    void ClosedPadlock_Shows_UntilItIsHidden();
    void Bevel_DrawsItsRowsAtRows79And80OfTheGroupBox();
    void TransparentPrompt_ShowsTheBanner_AndVersionLineIsYellow();
    void FirstActivation_FocusesTheLockStringField();
    void TabOrder_IsSelectStopFieldExit();
    void TabFromTheField_ReachesExit_AndSpacePressesIt();
    void FormCreate_SetsTheJobStateAndTakesTheArgument_data();
    void FormCreate_SetsTheJobStateAndTakesTheArgument();
    void Timers_RunFromCreation();
    void OpenDialog_ListsThreeEntries_AllFilesSelected();
    void DarkDesktopPalette_LeavesTheFieldsWhiteWithBlackText();
    void LockStringField_HasTheClassicSunkenEdge_WithItsTextInside_data();
    void LockStringField_HasTheClassicSunkenEdge_WithItsTextInside();
    void HandlerThatThrowsInOutError_ShowsItsMessageWithAFullStop();
};

void MainWindowTest::Window_HasItsCaptionPlaceClientAreaColourAndFrame() {
    TProgram program;
    TForm1& form = program.Form1;
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Ruzuradiru Vodadiz / Orezuze 3.0 for Zip Files"));
    form.show();
    // The window handle and the frame's real position exist only once the window system has taken
    // up the window, so the checks below must wait for that.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.frameGeometry().topLeft(), QPoint(278, 37));
    QCOMPARE(form.size(), QSize(800, 433));
    // Equal minimum and maximum sizes keep the window from being resized. The 800 by 433 is the
    // client area, while the position above is that of the frame.
    QCOMPARE(form.minimumSize(), QSize(800, 433));
    QCOMPARE(form.maximumSize(), QSize(800, 433));
    const Qt::WindowFlags flags = form.windowHandle()->flags();
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(form.BorderStyle(), bsSingle);
    // A spot that no control covers.
    QCOMPARE(Rendered(form).pixel(5, 300), qRgb(255, 255, 255));
    QVERIFY(!form.windowIcon().isNull());
}

void MainWindowTest::Control_IsLaidOutAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");

    // The control's name also serves as the row's name, so a failure report tells directly which
    // control is out of place.
    const auto row = [](const char* name, const char* parent, QRect place, bool visible,
                        const char* text) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << place
                            << visible << QString::fromLatin1(text);
    };
    // A width of -1 marks a label that sizes itself to its text.
    row("Image2", "Form1", {0, 0, 800, 113}, true, "");
    row("Image4", "Form1", {752, 0, 50, 50}, true, "");
    row("Label2", "Form1", {12, 8, -1, -1}, true, " Version 3.0 5-6-11");
    row("Label6", "Form1", {8, 384, 785, 17}, true,
        "As we all know, Zip's encription mode has been compromized. You can download password "
        "crackers on the web. This program gives you your protection back.");
    row("Label7", "Form1", {8, 400, 785, 17}, true,
        "Run a zip file through this program and the zip file will be useless until it is "
        "un-locked with your key phrase.");
    row("Label14", "Form1", {40, 132, 713, 25}, false, "Label14");
    row("Gauge1", "Form1", {40, 160, 713, 33}, false, "");
    row("Label8", "Form1", {176, 110, 449, 13}, true,
        "Enter the Lock String below. It must be 5-256 characters.  Note: Entry is Case Specific");
    row("Image3", "Form1", {760, 112, 34, 46}, true, "");
    row("Image1", "Form1", {760, 112, 34, 46}, true, "");
    row("Label1", "Form1", {16, 216, 569, 65}, true, "");
    row("Label3", "Form1", {8, 128, -1, -1}, true, "5 characters left");
    row("Button1", "Form1", {592, 123, 161, 30}, false, "Stop processing");
    row("Button2", "Form1", {256, 336, 75, 25}, true, "Exit");
    // The field shares its top left corner with the gauge but is 21 pixels high against 33, so a
    // shown gauge sticks out 12 rows below it.
    row("Edit3", "Form1", {40, 160, 713, 21}, true, "");
    // Has the same rectangle as Button1. Both start hidden, and the window shows one or the other
    // depending on whether a job can be chosen or stopped.
    row("Button3", "Form1", {592, 123, 161, 30}, false, "Select file to Lock or Un-Lock");
    // Its top at 464 lies below the client height of 433, so the field is never seen although it
    // is not hidden.
    row("Edit4", "Form1", {24, 464, 121, 21}, true, "edit4");
    row("GroupBox1", "Form1", {40, 208, 713, 161}, true, "Program Status");
    // Places from here on are relative to the group box at 40, 208. Label13 at 8, 104 therefore
    // lies at 48, 312 on the window.
    row("Label10", "GroupBox1", {8, 16, -1, -1}, true, "Input file:");
    row("Label11", "GroupBox1", {8, 88, -1, -1}, true, "Output file:");
    row("Label12", "GroupBox1", {16, 112, 505, 35}, true, "");
    row("Label15", "GroupBox1", {64, 16, 329, 13}, true, "");
    row("Label16", "GroupBox1", {64, 88, 329, 13}, true, "");
    row("Bevel1", "GroupBox1", {8, 72, 697, 9}, true, "");
    row("Label13", "GroupBox1", {8, 104, 505, 41}, true, "");
}

void MainWindowTest::Control_IsLaidOutAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    TProgram program;
    QWidget& control = ControlNamed(program.Form1, name);

    QCOMPARE(control.parentWidget()->objectName(), parent);
    // A label that sizes itself gets its expected size from the font in use, since the width of a
    // text depends on that font. The position still comes from the table.
    if (place.width() < 0) {
        const QFontMetrics metrics(control.font());
        place.setSize(QSize(metrics.horizontalAdvance(text), metrics.height()));
    }
    QCOMPARE(control.geometry(), place);
    // The form is not shown in this test, so isVisible() would be false for every control. The
    // hidden flag tells what would appear once the form is shown.
    QCOMPARE(!control.isHidden(), visible);
    QCOMPARE(TextOf(control), text);
}

void MainWindowTest::Control_HasItsDesignedFont_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pixelSize");
    for (const char* name : {"Label1", "Label3", "Label6", "Label7", "Label8", "Label10", "Label11",
                             "Label15", "Label16", "Button1", "Button2", "Button3", "Edit3",
                             "Edit4", "GroupBox1", "Gauge1", "Label2", "Label12", "Label13"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << 11;
    }
    QTest::newRow("Label14") << QStringLiteral("Label14") << 19;
}

void MainWindowTest::Control_HasItsDesignedFont() {
    QFETCH(QString, name);
    QFETCH(int, pixelSize);
    TProgram program;
    const QFont font = ControlNamed(program.Form1, name).font();
    QCOMPARE(font.pixelSize(), pixelSize);
    // QFontInfo reports the font that was really found, not the one asked for, so a missing
    // Liberation Sans fails here instead of being replaced unnoticed.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
}

// The first list is shown and the second hidden before the point is looked up. With both empty,
// the row tests the window as it is created.
void MainWindowTest::UppermostControl_IsTheOneTheStackingRulesGive_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("uppermost");
    // The point is the centre of Exit: its columns run from 256 to 330 and its rows from 336 to
    // 360, which gives 293, 348. The status group reaches down to row 368 and covers it.
    QTest::newRow("exit button beneath the status group")
        << QPoint(293, 348) << QStringList{} << QStringList{} << "GroupBox1";
    QTest::newRow("exit button once the status group is hidden")
        << QPoint(293, 348) << QStringList{} << QStringList{"GroupBox1"} << "Button2";
    QTest::newRow("select button over the headline")
        << QPoint(600, 140) << QStringList{"Label14", "Button3"} << QStringList{} << "Button3";
    QTest::newRow("stop button over the headline")
        << QPoint(600, 140) << QStringList{"Label14", "Button1"} << QStringList{} << "Button1";
    QTest::newRow("headline where no button is")
        << QPoint(600, 140) << QStringList{"Label14"} << QStringList{} << "Label14";
    QTest::newRow("lock string field over the top of the gauge")
        << QPoint(100, 170) << QStringList{"Gauge1"} << QStringList{} << "Edit3";
    // The field ends at row 180 and the gauge at row 192, so row 185 belongs to the gauge alone.
    QTest::newRow("gauge below the field")
        << QPoint(100, 185) << QStringList{"Gauge1"} << QStringList{} << "Gauge1";
    // This row and the next lie one pixel apart. The status group begins at column 40, so column
    // 39 still belongs to Label1, which begins at 16.
    QTest::newRow("final line's uncovered left strip")
        << QPoint(39, 230) << QStringList{} << QStringList{} << "Label1";
    QTest::newRow("final line beneath the status group")
        << QPoint(40, 230) << QStringList{} << QStringList{} << "GroupBox1";
    QTest::newRow("closed padlock over the open one")
        << QPoint(777, 130) << QStringList{} << QStringList{} << "Image1";
    QTest::newRow("open padlock once the closed one is hidden")
        << QPoint(777, 130) << QStringList{} << QStringList{"Image1"} << "Image3";
    QTest::newRow("help picture on the banner")
        << QPoint(760, 10) << QStringList{} << QStringList{} << "Image4";
    QTest::newRow("version line on the banner")
        << QPoint(20, 12) << QStringList{} << QStringList{} << "Label2";
    // The banner fills rows 0 to 112 and the prompt begins at row 110, so row 111 lies in both.
    QTest::newRow("prompt over the banner's bottom rows")
        << QPoint(400, 111) << QStringList{} << QStringList{} << "Label8";
}

void MainWindowTest::UppermostControl_IsTheOneTheStackingRulesGive() {
    QFETCH(QPoint, point);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QString, uppermost);
    TProgram program;
    for (const QString& name : shown) {
        // Calling show() on a child of a form that is not shown clears its hidden flag, and
        // childAt() goes by that flag.
        ControlNamed(program.Form1, name).show();
    }
    for (const QString& name : hidden) {
        ControlNamed(program.Form1, name).hide();
    }
    QWidget* found = program.Form1.childAt(point);
    QVERIFY2(IsOrLiesIn(found, ControlNamed(program.Form1, uppermost)),
             qPrintable(found != nullptr ? found->objectName() : QStringLiteral("nothing")));
}

void MainWindowTest::ClickWhereTheExitButtonLies_HitsTheStatusGroupUntilItIsHidden() {
    TProgram program;
    ShowAndActivate(program.Form1);
    const QPoint exitCentre = program.Form1.Button2.geometry().center();

    // The click goes to the window and not to the button, so the stacking order decides who
    // receives it. A click sent to Button2 itself would reach the button even beneath the group.
    QTest::mouseClick(program.Form1.windowHandle(), Qt::LeftButton, {}, exitCentre);
    QVERIFY(!program.Application.Terminated());

    program.Form1.GroupBox1.hide();
    QTest::mouseClick(program.Form1.windowHandle(), Qt::LeftButton, {}, exitCentre);
    QVERIFY(program.Application.Terminated());
}

void MainWindowTest::OutputPathLabel_CoversTheInputPathLabel_ButForTwoStrips() {
    TProgram program;
    // Three words wider than the label, each drawn on a line of its own and cut at the right edge.
    const QString word(80, u'M');
    program.Form1.Label12.SetCaption(word + u' ' + word + u' ' + word);
    const QImage image = Rendered(program.Form1);

    // Label12 lies at 56, 320 on the window and is 505 x 35; Label13 at 48, 312 and 505 x 41.
    const QRgb white = qRgb(255, 255, 255);
    // Label13 covers columns 48 to 552 and rows 312 to 352 in white although it has no text. Of
    // Label12 that hides 497 columns and 33 rows.
    QVERIFY(AllPixelsAre(image, QRect(56, 320, 497, 33), white));
    // Label12 reaches to column 560 and row 354, so a strip of 8 columns at the right and one of 2
    // rows at the bottom stay uncovered and show the long text.
    QVERIFY(!AllPixelsAre(image, QRect(553, 320, 8, 33), white));
    QVERIFY(!AllPixelsAre(image, QRect(56, 353, 497, 2), white));

    // With the upper label gone, the text must appear in the same area. This proves that the white
    // came from Label13 and not from a text that was never drawn there.
    program.Form1.Label13.hide();
    QVERIFY(!AllPixelsAre(Rendered(program.Form1), QRect(56, 320, 497, 33), white));
}

void MainWindowTest::ClosedPadlock_Shows_UntilItIsHidden() {
    TProgram program;
    const QSize size(34, 46);
    const QString openFile = QStringLiteral(":/padlock-open.svg");
    const QString closedFile = QStringLiteral(":/padlock-closed.svg");
    // The closed padlock is drawn over the open one, as the two pictures lie on the window, so
    // whatever shows through its transparent parts is included.
    const QImage closed = RenderedSvg({openFile, closedFile}, size);
    const QImage open = RenderedSvg({openFile}, size);
    // The two pictures must differ by far more than the tolerance of 3 used below, or one
    // rendering could pass for both.
    QVERIFY(LargestDifference(closed, open) > 100);
    const QRect padlock(760, 112, 34, 46);

    QVERIFY(LargestDifference(Rendered(program.Form1).copy(padlock), closed) <= 3);
    program.Form1.Image1.hide();
    QVERIFY(LargestDifference(Rendered(program.Form1).copy(padlock), open) <= 3);
}

void MainWindowTest::Bevel_DrawsItsRowsAtRows79And80OfTheGroupBox() {
    TProgram program;
    QPalette palette = program.Form1.palette();
    // Two colours that the window does not otherwise use make the bevel's dark and light rows easy
    // to tell apart from each other and from the frame.
    palette.setColor(QPalette::Dark, QColor(200, 0, 0));
    palette.setColor(QPalette::Light, QColor(0, 0, 200));
    program.Form1.setPalette(palette);
    const QImage image = Rendered(program.Form1);

    // The group box lies at 40, 208 and the bevel inside it at 8, 72, 697 wide.
    QVERIFY(AllPixelsAre(image, QRect(48, 208 + 79, 697, 1), qRgb(200, 0, 0)));
    // The bevel begins at row 72 and is 9 rows high, so it ends at row 80. Its line takes the last
    // two rows, 79 and 80, and row 78 above them must stay white.
    QVERIFY(AllPixelsAre(image, QRect(48, 208 + 80, 697, 1), qRgb(0, 0, 200)));
    QVERIFY(AllPixelsAre(image, QRect(48, 208 + 78, 697, 1), qRgb(255, 255, 255)));
}

void MainWindowTest::TransparentPrompt_ShowsTheBanner_AndVersionLineIsYellow() {
    TProgram program;
    const QImage image = Rendered(program.Form1);
    const QImage banner = RenderedSvg({QStringLiteral(":/banner.svg")}, QSize(800, 113));

    // The prompt's centred text leaves its left end free; there its box shows the banner.
    const QRect promptOverBanner(176, 110, 10, 3);
    QCOMPARE(image.copy(promptOverBanner), banner.copy(promptOverBanner));
    // If the banner were white at this spot, a prompt with an opaque white background would pass
    // the comparison as well.
    QVERIFY(!AllPixelsAre(banner, promptOverBanner, qRgb(255, 255, 255)));

    const QRect versionLine = program.Form1.Label2.geometry();
    // Counts pixels that are bright in red and green and dark in blue. White fails on its blue
    // part, and the limits of 180 and 90 still let slightly blended edges of the letters count.
    const auto yellowPixels = [&](const QImage& picture) {
        int count = 0;
        for (int y = versionLine.top(); y <= versionLine.bottom(); ++y) {
            for (int x = versionLine.left(); x <= versionLine.right(); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                count += qRed(pixel) > 180 && qGreen(pixel) > 180 && qBlue(pixel) < 90 ? 1 : 0;
            }
        }
        return count;
    };
    // The banner has no such pixel behind the label, so whatever is counted in the window's
    // picture must come from the version text.
    QCOMPARE(yellowPixels(banner), 0);
    QVERIFY(yellowPixels(image) > 0);
}

void MainWindowTest::FirstActivation_FocusesTheLockStringField() {
    TProgram program;
    ShowAndActivate(program.Form1);
    // Focus may arrive through events after the activation, so the comparison is repeated until it
    // holds or its time runs out.
    QTRY_COMPARE(QApplication::focusWidget(), &program.Form1.Edit3);
}

void MainWindowTest::TabOrder_IsSelectStopFieldExit() {
    TProgram program;
    TForm1& form = program.Form1;
    // Both buttons start hidden, and a hidden control is left out of the Tab order, so they must
    // be shown before the full round can be walked.
    form.Button3.show();
    form.Button1.show();
    ShowAndActivate(form);
    form.Button3.setFocus();

    QWidgetList visited;
    // Four presses go once around the ring from Button3 and must end on Button3 again, which
    // proves that no other control takes part.
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, (QWidgetList{&form.Button1, &form.Edit3, &form.Button2, &form.Button3}));
    QCOMPARE(form.Edit4.focusPolicy() & Qt::TabFocus, 0);
    QCOMPARE(form.GroupBox1.focusPolicy(), Qt::NoFocus);
}

void MainWindowTest::TabFromTheField_ReachesExit_AndSpacePressesIt() {
    TProgram program;
    TForm1& form = program.Form1;
    ShowAndActivate(form);
    QTRY_COMPARE(QApplication::focusWidget(), &form.Edit3);

    // The select and stop buttons are still hidden here, so Exit is the next stop after the field.
    QTest::keyClick(&form.Edit3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &form.Button2);
    QTest::keyClick(&form.Button2, Qt::Key_Space);
    QVERIFY(program.Application.Terminated());
    // The window stays until control is back in the event loop.
    QVERIFY(form.isVisible());
}

void MainWindowTest::FormCreate_SetsTheJobStateAndTakesTheArgument_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("argumentFlag");
    QTest::addColumn<QString>("label12");
    QTest::newRow("no argument") << QByteArrayList{"cofferly"} << false << QString();
    // An empty argument must count as no argument, so the flag stays false and no input name is
    // shown.
    QTest::newRow("empty argument") << QByteArrayList{"cofferly", ""} << false << QString();
    QTest::newRow("path with blanks") << QByteArrayList{"cofferly", "/home/me/My Files/a b.zip"}
                                      << true << "/home/me/My Files/a b.zip";
    // The bytes c3 a9 are the UTF-8 form of one accented letter, so the path must be decoded as
    // UTF-8 to appear with that letter and not with two wrong ones.
    QTest::newRow("path in UTF-8") << QByteArrayList{"cofferly", "/tmp/caf\xc3\xa9.zip"} << true
                                   << QString::fromUtf8("/tmp/caf\xc3\xa9.zip");
}

void MainWindowTest::FormCreate_SetsTheJobStateAndTakesTheArgument() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, argumentFlag);
    QFETCH(QString, label12);
    std::vector<std::string> commandLine;
    for (const QByteArray& argument : arguments) {
        commandLine.push_back(argument.toStdString());
    }
    TProgram program(commandLine);
    const TForm1& form = program.Form1;
    QCOMPARE(form.ArgumentFlag(), argumentFlag);
    QCOMPARE(form.Label12.Caption(), label12);
    // Running is already true before any job, so this flag alone does not tell that a job is under
    // way.
    QVERIFY(form.JobFlags().Running);
    QVERIFY(!form.JobFlags().Halted);
    QVERIFY(form.JobFlags().Mode == lmLock);
    QVERIFY(std::all_of(form.KeyBlock().begin(), form.KeyBlock().end(),
                        [](std::uint8_t byte) { return byte == 0; }));
}

void MainWindowTest::Timers_RunFromCreation() {
    TProgram program;
    const auto* timer1 = program.Form1.findChild<TTimer*>(QStringLiteral("Timer1"));
    const auto* timer2 = program.Form1.findChild<TTimer*>(QStringLiteral("Timer2"));
    QVERIFY(timer1 != nullptr && timer2 != nullptr);
    QCOMPARE(timer1->Interval(), 100);
    QCOMPARE(timer2->Interval(), 500);
    // Both timers must run without any further call. The readiness tick of Timer2 is needed for
    // the select button to appear once a lock string has been typed.
    QVERIFY(timer1->Enabled());
    QVERIFY(timer2->Enabled());
}

void MainWindowTest::OpenDialog_ListsThreeEntries_AllFilesSelected() {
    TProgram program;
    auto* openDialog = program.Form1.findChild<TOpenDialog*>(QStringLiteral("OpenDialog1"));
    QVERIFY(openDialog != nullptr);
    QStringList entries;
    QString selected;
    // The presenter reads the prepared dialog and rejects it at once, so nothing waits for a user.
    // The cast to int gives the lambda a plain integer as its result.
    openDialog->SetPresenter([&](QFileDialog& dialog) {
        entries = dialog.nameFilters();
        selected = dialog.selectedNameFilter();
        return int(QDialog::Rejected);
    });
    openDialog->Execute();
    QCOMPARE(entries,
             (QStringList{"Zip files [ *.ZIP ] (*.ZIP)", "Cofferly Bag files [ *.CFY ] (*.CFY)",
                          "All files [ *.* ] (*.*)"}));
    // The selected entry comes back without the pattern in parentheses, while the list above keeps
    // it, so the two are compared with different texts.
    QCOMPARE(selected, QStringLiteral("All files [ *.* ]"));
}

void MainWindowTest::DarkDesktopPalette_LeavesTheFieldsWhiteWithBlackText() {
    const QPalette desktop = QApplication::palette();
    const QString desktopStyle = QApplication::style()->name();
    // Put back even when a comparison fails, so that the tests after this one see the desktop.
    const auto restore = qScopeGuard([&] {
        QApplication::setPalette(desktop);
        QApplication::setStyle(desktopStyle);
    });
    // Fusion takes its colours from the palette, so dark colours would really reach the fields if
    // the form did not set its own.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QPalette dark;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        dark.setColor(role, QColor(40, 40, 40));
    }
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        dark.setColor(role, Qt::white);
    }
    // The palette must be in place before the program is built, so that the controls are created
    // under the dark desktop. As program is declared after the guard, it is destroyed before the
    // desktop's settings return.
    QApplication::setPalette(dark);
    TProgram program;
    TForm1& form = program.Form1;
    for (TEdit* edit : {&form.Edit3, &form.Edit4}) {
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(Qt::white));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
    }
    form.Edit3.setText(QStringLiteral("abcde"));
    // The field covers columns 40 to 752. Five masked characters end well before column 400, while
    // column 20 lies outside the field on the window itself.
    const QImage image = Rendered(form);
    // Inside the field, right of its masked characters; the window beside it stays white.
    QCOMPARE(image.pixel(400, 170), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(20, 170), qRgb(255, 255, 255));
    // An empty string means that no fault was found, and any other text appears in the failure
    // message.
    QCOMPARE(SunkenEdgeFault(Rendered(form.Edit3)), QString());
}

void MainWindowTest::LockStringField_HasTheClassicSunkenEdge_WithItsTextInside_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    // So many characters fill the field from edge to edge, which shows whether the text would run
    // over the sunken edge.
    QTest::newRow("a lock string longer than the field") << QStringLiteral("x").repeated(300);
}

void MainWindowTest::LockStringField_HasTheClassicSunkenEdge_WithItsTextInside() {
    QFETCH(QString, text);
    TProgram program;
    TForm1& form = program.Form1;
    form.Edit3.setText(text);
    const QImage field = Rendered(form.Edit3);
    QCOMPARE(field.size(), QSize(713, 21));
    QCOMPARE(SunkenEdgeFault(field), QString());
    // The edge is two pixels wide, so the inner area of the 713 by 21 field runs from 2, 2 to 710,
    // 18. These two corners must already be white.
    QCOMPARE(field.pixel(2, 2), qRgb(255, 255, 255));
    // The comparison works both ways: an empty field must be white along the whole inner row, and
    // a filled one must not be.
    QCOMPARE(field.pixel(710, 18), qRgb(255, 255, 255));
    // The masked characters lie inside the edge, on the field's middle row.
    QCOMPARE(AllPixelsAre(field, QRect(2, 10, 709, 1), qRgb(255, 255, 255)), text.isEmpty());
}

void MainWindowTest::HandlerThatThrowsInOutError_ShowsItsMessageWithAFullStop() {
    TProgram program;
    QString text;
    program.Application.SetMessagePresenter([&](QMessageBox& box) { text = box.text(); });
    // Replaces the handler of Exit, so the click raises the error instead of ending the program.
    program.Form1.Button2.OnClick = [] { throw EInOutError(ioFileNotFound); };
    // click() runs the handler before it returns, so the exception must be caught and its box
    // presented within this call. The message gets its full stop on the way.
    program.Form1.Button2.click();
    QCOMPARE(text, QStringLiteral("File not found."));
}

// Supplies main() with the application object that the widgets need, and the .moc file below holds
// the generated code for the class defined above.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
