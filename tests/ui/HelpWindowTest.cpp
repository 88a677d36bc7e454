/*
 * Checks the help window, Form2, against its designed layout and text, and its interplay with the
 * main window, Form1. Each test builds its own TProgram, so no state passes from one test to the
 * next. Where the two windows meet, Form1 is shown and activated first, a click is sent to its
 * help picture, and the state of Form2 is then read. Window activation arrives through the event
 * loop, so those checks wait for it, while visibility is checked directly after the click.
 */
#include "ProgramFixture.h"
#include "TestSupport.h"
#include "ui/HelpText.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace cofferly;
using namespace cofferly::test;

namespace {

// Returns void because QVERIFY leaves the enclosing function with a bare return. Waiting for
// activation matters: focus checks and clicks that follow rely on this window being the active
// one.
void ShowAndActivate(QWidget& window) {
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// A click on the help picture, delivered to the main window where the picture lies.
void ClickHelpPicture(TForm1& form) {
    // A widget has no window handle until its native window exists, so the form has to be shown
    // before this is called.
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.Image4.geometry().center());
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills the table for
// the slot of the same name, which then runs once per row.
class HelpWindowTest : public QObject {
    Q_OBJECT

private slots:
    void HelpWindow_IsCreatedHidden_WithItsDesignedPlaceSizeAndFrame();
    void Controls_AreLaidOutAsDesigned();
    void HelpText_HasFortyLines_SevenOfThemEmpty();
    void HelpText_QuotedLines_AreExact_data();
    void HelpText_QuotedLines_AreExact();
    void HelpText_DescribedLines_KeepTheirShape();
    void HelpPicture_ShowsTheHelpWindowInFront_WithTheCloseButtonFocused();
    void HelpPicture_WhileShown_NeitherRaisesNorRestores_data();
    void HelpPicture_WhileShown_NeitherRaisesNorRestores();
    void Closing_HidesTheWindow_AndThePictureShowsItAgain_data();
    void Closing_HidesTheWindow_AndThePictureShowsItAgain();
    void TypedText_StaysAfterClosingAndReopening();
    void Memo_EnterBreaksTheLine_TabMovesToTheCloseButton();
    void Memo_HasTheClassicSunkenEdge_WithTheHelpTextInside();
    void Resizing_LeavesControlsInPlace_AndSmallerShowsScrollBars();
    void MainWindow_StaysUsable_WhileTheHelpWindowIsOpen();
};

void HelpWindowTest::HelpWindow_IsCreatedHidden_WithItsDesignedPlaceSizeAndFrame() {
    TProgram program;
    TForm2& help = program.Form2;
    QVERIFY(!help.isVisible());
    QCOMPARE(help.objectName(), QStringLiteral("Form2"));
    QCOMPARE(help.windowTitle(), QStringLiteral("Cofferly Help"));
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // The frame includes the title bar and borders, which exist only once the window is on screen,
    // hence the wait above.
    QCOMPARE(help.frameGeometry(), QRect(315, 84, 678, 626));
    const Qt::WindowFlags flags = help.windowHandle()->flags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes would fix the window's size, so a difference shows that the
    // user can resize it.
    QVERIFY(help.minimumSize() != help.maximumSize());
    QVERIFY(!help.isModal());
    QVERIFY(!help.windowIcon().isNull());
}

void HelpWindowTest::Controls_AreLaidOutAsDesigned() {
    TProgram program;
    TForm2& help = program.Form2;
    QCOMPARE(help.Button1.objectName(), QStringLiteral("Button1"));
    QCOMPARE(help.Button1.geometry(), QRect(296, 560, 75, 25));
    QCOMPARE(help.Button1.text(), QStringLiteral("close"));
    QCOMPARE(help.Memo1.objectName(), QStringLiteral("Memo1"));
    QCOMPARE(help.Memo1.geometry(), QRect(8, 8, 657, 545));
    QCOMPARE(help.Memo1.lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(help.Memo1.wordWrapMode(), QTextOption::WordWrap);
    QCOMPARE(help.Memo1.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(help.Memo1.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!help.Memo1.isReadOnly());
    QCOMPARE(help.Memo1.font().pixelSize(), 11);
    QCOMPARE(help.Button1.font().pixelSize(), 11);
}

void HelpWindowTest::HelpText_HasFortyLines_SevenOfThemEmpty() {
    TProgram program;
    const QStringList lines = program.Form2.Memo1.Lines();
    QCOMPARE(lines.size(), 40);
    QList<int> empty;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
            // Line numbers count from one, as in the other text tests: an empty entry at index 5
            // is recorded as 6.
            empty << i + 1;
        }
    }
    QCOMPARE(empty, (QList<int>{6, 9, 15, 21, 28, 35, 39}));
}

// The texts are compared whole, so blanks at either end count: the title is expected with its
// trailing blank, and the indented steps with their leading ones.
void HelpWindowTest::HelpText_QuotedLines_AreExact_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << 1 << "Cofferly ";
    QTest::newRow("scope") << 2 << "To be used primarily with file extensions: ZIP RAR";
    QTest::newRow("setup heading") << 3 << "Setup";
    QTest::newRow("using heading") << 7 << "Using the program";
    QTest::newRow("two ways") << 8 << "It can be used in two different ways.";
    QTest::newRow("easiest heading") << 10 << "Easiest: ";
    QTest::newRow("easiest: lock string") << 13 << "         Enter the Lock String";
    QTest::newRow("easiest: go") << 14 << "         GO.";
    QTest::newRow("alternate heading") << 16 << "Alternate:";
    QTest::newRow("alternate: start") << 17 << "          Start the Cofferly program.";
    QTest::newRow("alternate: lock string") << 18 << "          Enter your Lock String.";
    QTest::newRow("alternate: go") << 20 << "          GO.";
    QTest::newRow("the rule")
        << 23
        << "The Program will always Unlock .CFY files.  The Program will always Lock any other "
           "extension.";
    QTest::newRow("associations heading") << 29 << "File Associations:";
    QTest::newRow("use this always") << 32 << "Check the Use this always box.";
    QTest::newRow("done") << 33 << "Done.";
    QTest::newRow("be safe") << 36 << "Be safe.  ";
    QTest::newRow("bag") << 38 << "Then put the ZIP file in a Cofferly-Bag.";
    QTest::newRow("publisher") << 40
                               << "Latest versions available at the publishers site: "
                                  "https://cofferly.example/";
}

void HelpWindowTest::HelpText_QuotedLines_AreExact() {
    QFETCH(int, line);
    QFETCH(QString, text);
    TProgram program;
    // value() gives an empty string for an index past the end. None of the quoted lines is empty,
    // so a missing line fails the comparison instead of reading out of range.
    QCOMPARE(program.Form2.Memo1.Lines().value(line - 1), text);
}

void HelpWindowTest::HelpText_DescribedLines_KeepTheirShape() {
    TProgram program;
    const QStringList lines = program.Form2.Memo1.Lines();
    const auto line = [&](int number) { return lines.value(number - 1); };
    QVERIFY(line(4).startsWith(QStringLiteral("No installation needed.")));
    QVERIFY(line(4).contains(QStringLiteral("Cofferly.exe")));
    QVERIFY(line(5).contains(QStringLiteral("shortcut")));
    for (int number = 11; number <= 14; ++number) {
        QVERIFY(line(number).startsWith(QString(9, u' ')));
        QVERIFY(line(number)[9] != u' ');
    }
    for (int number = 17; number <= 20; ++number) {
        QVERIFY(line(number).startsWith(QString(10, u' ')));
        QVERIFY(line(number)[10] != u' ');
    }
    QVERIFY(line(12).contains(QStringLiteral("Cofferly Icon")));
    QVERIFY(line(22).startsWith(QStringLiteral("So it boils down to this:")));
    for (int number = 24; number <= 26; ++number) {
        QVERIFY(line(number).endsWith(u' '));
    }
    QVERIFY(!line(27).endsWith(u' '));
    QVERIFY(line(24).contains(QStringLiteral("EXE")) && line(24).contains(QStringLiteral("MP3")));
    QVERIFY(line(31).contains(QStringLiteral("Cofferly.exe")));
    QVERIFY(line(40).endsWith(QString::fromLatin1(PublisherSite)));
}

void HelpWindowTest::HelpPicture_ShowsTheHelpWindowInFront_WithTheCloseButtonFocused() {
    TProgram program;
    ShowAndActivate(program.Form1);
    ClickHelpPicture(program.Form1);
    QVERIFY(program.Form2.isVisible());
    // The click returns before the window system has passed activation on, so this check and the
    // focus check retry until the state arrives or the time runs out.
    QTRY_COMPARE(QApplication::activeWindow(), &program.Form2);
    QTRY_COMPARE(QApplication::focusWidget(), &program.Form2.Button1);
    QCOMPARE(program.Form2.frameGeometry(), QRect(315, 84, 678, 626));
    QVERIFY(!program.Application.Terminated());
}

void HelpWindowTest::HelpPicture_WhileShown_NeitherRaisesNorRestores_data() {
    QTest::addColumn<bool>("minimised");
    QTest::newRow("behind the main window") << false;
    QTest::newRow("minimised") << true;
}

void HelpWindowTest::HelpPicture_WhileShown_NeitherRaisesNorRestores() {
    QFETCH(bool, minimised);
    TProgram program;
    // The help window is shown first and the main window activated after it, which leaves the help
    // window behind or, in the second row, minimised when the picture is clicked.
    program.Form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.Form2));
    if (minimised) {
        program.Form2.showMinimized();
    }
    ShowAndActivate(program.Form1);
    // The counters are set up only after both windows are in place. Created earlier, they would
    // also count the events that the preparation itself causes.
    const TEventCounter raises(program.Form2, QEvent::ZOrderChange);
    const TEventCounter activations(program.Form2, QEvent::WindowActivate);
    const TEventCounter shows(program.Form2, QEvent::Show);

    ClickHelpPicture(program.Form1);
    // Lets queued events arrive before the zeros are checked. Without it a raise still waiting in
    // the queue would go unnoticed.
    QCoreApplication::processEvents();

    QCOMPARE(raises.Count(), 0);
    QCOMPARE(activations.Count(), 0);
    QCOMPARE(shows.Count(), 0);
    QCOMPARE(QApplication::activeWindow(), &program.Form1);
    QCOMPARE(program.Form2.isMinimized(), minimised);
}

void HelpWindowTest::Closing_HidesTheWindow_AndThePictureShowsItAgain_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("close button") << "button";
    // The title bar's close box and Alt+F4 both reach the window as the window system's request.
    QTest::newRow("close box or Alt+F4") << "closeRequest";
}

// Whichever way the window is closed, it is merely hidden: the main window stays, the program is
// not terminated, and the same Form2 can be shown again by another click on the picture.
void HelpWindowTest::Closing_HidesTheWindow_AndThePictureShowsItAgain() {
    QFETCH(QString, how);
    TProgram program;
    ShowAndActivate(program.Form1);
    ClickHelpPicture(program.Form1);
    QTRY_COMPARE(QApplication::activeWindow(), &program.Form2);

    if (how == u"button") {
        // Sent to the button widget itself, so it takes the button's own click path, while the
        // other branch closes the native window.
        QTest::mouseClick(&program.Form2.Button1, Qt::LeftButton);
    } else {
        program.Form2.windowHandle()->close();
    }
    QVERIFY(!program.Form2.isVisible());
    QVERIFY(program.Form1.isVisible());
    QVERIFY(!program.Application.Terminated());

    ClickHelpPicture(program.Form1);
    QVERIFY(program.Form2.isVisible());
}

void HelpWindowTest::TypedText_StaysAfterClosingAndReopening() {
    TProgram program;
    ShowAndActivate(program.Form1);
    ClickHelpPicture(program.Form1);
    QTRY_COMPARE(QApplication::activeWindow(), &program.Form2);
    program.Form2.Memo1.setFocus();
    // With the cursor at the very start, the typed text joins the first line: "my note " in front
    // of "Cofferly " gives the "my note Cofferly " expected after reopening.
    program.Form2.Memo1.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&program.Form2.Memo1, QStringLiteral("my note "));
    program.Form2.Button1.click();
    QVERIFY(!program.Form2.isVisible());

    ClickHelpPicture(program.Form1);
    QCOMPARE(program.Form2.Memo1.Lines().value(0), QStringLiteral("my note Cofferly "));
}

void HelpWindowTest::Memo_EnterBreaksTheLine_TabMovesToTheCloseButton() {
    TProgram program;
    ShowAndActivate(program.Form2);
    TMemo& memo = program.Form2.Memo1;
    memo.setFocus();
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return);
    // The text starts with 40 lines, and breaking the last one at its end adds an empty line,
    // which makes 41.
    QCOMPARE(memo.Lines().size(), 41);
    QTest::keyClick(&memo, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &program.Form2.Button1);
    // Focus moving on is not enough: the Tab key must not leave a tab character in the text as
    // well.
    QVERIFY(!memo.toPlainText().contains(u'\t'));
}

void HelpWindowTest::Memo_HasTheClassicSunkenEdge_WithTheHelpTextInside() {
    TProgram program;
    const QImage memo = Rendered(program.Form2.Memo1);
    QCOMPARE(memo.size(), QSize(657, 545));
    QCOMPARE(SunkenEdgeFault(memo), QString());
    // The title's letters, at the top left, lie inside the edge.
    QVERIFY(!AllPixelsAre(memo, QRect(2, 2, 100, 16), memo.pixel(2, 2)));
}

void HelpWindowTest::Resizing_LeavesControlsInPlace_AndSmallerShowsScrollBars() {
    TProgram program;
    TForm2& help = program.Form2;
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    auto* area = help.findChild<QScrollArea*>(QStringLiteral("ScrollArea"));
    QVERIFY(area != nullptr);

    // More room than the controls need: they keep their place and size rather than stretching, and
    // neither scroll bar appears.
    help.resize(1000, 900);
    QTRY_COMPARE(help.size(), QSize(1000, 900));
    QCOMPARE(help.Memo1.geometry(), QRect(8, 8, 657, 545));
    QCOMPARE(help.Button1.geometry(), QRect(296, 560, 75, 25));
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(!area->verticalScrollBar()->isVisible());

    // The memo reaches to x = 8 + 657 = 665 and the button to y = 560 + 25 = 585. A window of 300
    // by 200 is too small both ways, so both scroll bars are needed.
    help.resize(300, 200);
    QTRY_COMPARE(help.size(), QSize(300, 200));
    QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->isVisible());
    QCOMPARE(help.Memo1.geometry(), QRect(8, 8, 657, 545));
}

void HelpWindowTest::MainWindow_StaysUsable_WhileTheHelpWindowIsOpen() {
    TProgram program;
    ShowAndActivate(program.Form1);
    ClickHelpPicture(program.Form1);
    QTRY_COMPARE(QApplication::activeWindow(), &program.Form2);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // Bringing the main window back to the front must work with the help window still open, which
    // a modal help window would prevent. The typed letters then prove that input really reaches
    // the field.
    ShowAndActivate(program.Form1);
    program.Form1.Edit3.setFocus();
    QTest::keyClicks(&program.Form1.Edit3, QStringLiteral("abc"));
    QCOMPARE(program.Form1.Edit3.text(), QStringLiteral("abc"));
    QVERIFY(program.Form2.isVisible());
}

// Supplies main() with a QApplication. The .moc include has to follow the class, because Q_OBJECT
// is used in a .cpp file and its generated code needs the full class definition.
QTEST_MAIN(HelpWindowTest)
#include "HelpWindowTest.moc"
