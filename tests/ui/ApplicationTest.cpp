/*
 * Checks the application object and its forms: errors thrown by handlers, yes-or-no questions, the
 * choice of main form, the first argument, the event loop, closing and window frames. Each test
 * makes its own TApplication, and those that need a window create TTestForm, whose single button
 * runs whatever handler the test gives it. Message boxes go to a presenter function set by the
 * test, which must be in place before the box comes up. Tests that look at frames or real closing
 * first wait until the window is exposed.
 */
#include "ui/kit/Application.h"

#include "engine/InOutError.h"
#include "ui/kit/Abort.h"
#include "ui/kit/Button.h"
#include "ui/kit/Dispatch.h"
#include "ui/kit/Form.h"

#include <QAccessible>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <optional>
#include <stdexcept>

using namespace cofferly;

namespace {

// The control's name is the key by which TTestForm::Button1 finds it, so the two must change
// together.
const std::array TestControls{
    TControlLayout{"Button1", ckButton, nullptr, 10, 10, 75, 25, true, 0, "Go", {}},
};

// Only the name and the border style vary. With OuterSize false, 300 by 200 is the size without
// the frame, which Frame_HasTheBoxesOfItsStyle compares with form.size().
TFormLayout TestFormLayout(const char* name, TBorderStyle borderStyle) {
    return {.Name = name,
            .Caption = "Test window",
            .Left = 100,
            .Top = 50,
            .Width = 300,
            .Height = 200,
            .OuterSize = false,
            .BorderStyle = borderStyle,
            .Color = clWhite,
            .AutoScroll = false,
            .Icon = "",
            .Controls = TestControls};
}

class TTestForm : public TForm {
public:
    TTestForm(TApplication& application, const char* name, TBorderStyle borderStyle = bsSingle)
        : TForm(application, TestFormLayout(name, borderStyle)) {}

    TButton& Button1() const { return Control<TButton>("Button1"); }
};

// What the error box showed.
struct TShownBox {
    // These are copies taken while the presenter has the box, so they can be compared after it is
    // gone.
    QMessageBox::Icon Icon;
    QString Title;
    QString Text;
    Qt::TextFormat Format;
    QMessageBox::StandardButtons Buttons;
    Qt::WindowModality Modality;
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void HandlerThatThrows_ShowsTheErrorBox_data();
    void HandlerThatThrows_ShowsTheErrorBox();
    void AfterAnError_TheEventLoopGoesOn();
    void HandlerThatAborts_ShowsNoBox();
    void Question_OffersYesAndNo_WithNoForEnterAndEscape_data();
    void Question_OffersYesAndNo_WithNoForEnterAndEscape();
    void FirstForm_IsTheMainForm();
    void FirstArgument_IsTheSecondPieceAsHandedOver_data();
    void FirstArgument_IsTheSecondPieceAsHandedOver();
    void Run_ShowsTheMainForm_AndEndsOnlyOnceTheClosingHandlerHasReturned();
    void ProcessEvents_HandlesPendingEvents_AndThoseArisingMeanwhile();
    void ClosingTheMainForm_RunsOnClose_AndLeavesTheWindowShown();
    void ClosingAnotherForm_HidesIt_AndTheProgramGoesOn();
    void Frame_HasTheBoxesOfItsStyle_data();
    void Frame_HasTheBoxesOfItsStyle();
    void FrameChange_KeepsPlaceAndSize();
};

void ApplicationTest::HandlerThatThrows_ShowsTheErrorBox_data() {
    // A code of 0 or more makes the handler throw EInOutError and leaves message unused; -1 makes
    // it throw std::runtime_error with message.
    QTest::addColumn<int>("inOutCode");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("file not found") << int(ioFileNotFound) << QString() << "File not found.";
    QTest::newRow("disk full") << int(ioDiskFull) << QString() << "Disk full.";
    // The stop is added without looking at the end of the message, so this one ends in two.
    QTest::newRow("full stop added even after one") << -1 << "Ends in a stop."
                                                    << "Ends in a stop..";
    QTest::newRow("markup shown as written") << -1 << "<b>a.zip</b>"
                                             << "<b>a.zip</b>.";
}

void ApplicationTest::HandlerThatThrows_ShowsTheErrorBox() {
    QFETCH(int, inOutCode);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    std::vector<TShownBox> boxes;
    // Taking the box here, instead of running it, lets the test continue without anyone pressing
    // OK.
    application.SetMessagePresenter([&](QMessageBox& box) {
        boxes.push_back({box.icon(), box.windowTitle(), box.text(), box.textFormat(),
                         box.standardButtons(), box.windowModality()});
    });
    auto& form = application.CreateForm<TTestForm>("Form1");
    form.Button1().OnClick = [&] {
        if (inOutCode >= 0) {
            throw EInOutError(inOutCode);
        }
        throw std::runtime_error(message.toStdString());
    };
    // click() must return normally: the exception is turned into a box on the way, and the box is
    // there to compare on the next line.
    form.Button1().click();

    QCOMPARE(boxes.size(), std::size_t(1));
    QCOMPARE(boxes[0].Icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].Title, QStringLiteral("Cofferly"));
    QCOMPARE(boxes[0].Text, shown);
    // Plain text is what makes the markup row show its tags as characters.
    QCOMPARE(boxes[0].Format, Qt::PlainText);
    QCOMPARE(boxes[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(boxes[0].Modality, Qt::ApplicationModal);
}

void ApplicationTest::HandlerThatAborts_ShowsNoBox() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    int boxes = 0;
    application.SetMessagePresenter([&](QMessageBox&) { ++boxes; });
    auto& form = application.CreateForm<TTestForm>("Form1");
    // Shows that the handler was reached; without it, zero boxes would also be the result of a
    // click that did nothing.
    bool ran = false;
    form.Button1().OnClick = [&] {
        ran = true;
        throw EAbort();
    };
    form.Button1().click();

    QVERIFY(ran);
    QCOMPARE(boxes, 0);
}

void ApplicationTest::Question_OffersYesAndNo_WithNoForEnterAndEscape_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("answer");
    // Enter presses the default button, which is No, so only a deliberate Y gives true.
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    QTest::newRow("Y") << int(Qt::Key_Y) << true;
    QTest::newRow("N") << int(Qt::Key_N) << false;
}

// The keys reach the box as a user's would, once it is shown; its buttons are named for a screen
// reader and reached with Tab.
void ApplicationTest::Question_OffersYesAndNo_WithNoForEnterAndEscape() {
    QFETCH(int, key);
    QFETCH(bool, answer);
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    QStringList names;
    std::optional<TShownBox> shown;
    // Plays the user while Ask waits: it shows the box, presses the key and waits for the box to
    // close, after which Ask gives the answer. QVERIFY and QCOMPARE in here return only from the
    // lambda, so the test body still goes on after a failure.
    application.SetMessagePresenter([&](QMessageBox& box) {
        shown = TShownBox{box.icon(),       box.windowTitle(),     box.text(),
                          box.textFormat(), box.standardButtons(), box.windowModality()};
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (QAbstractButton* button : box.buttons()) {
            // The focus policy is a set of flags, so the Tab bit is tested by itself; a button
            // that also takes focus by click passes.
            QVERIFY(button->focusPolicy() & Qt::TabFocus);
            names << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        }
        QCOMPARE(box.defaultButton(), box.button(QMessageBox::No));
        QTest::keyClick(&box, Qt::Key(key));
        // Keeps handling events until the key has closed the box, or fails after the timeout.
        QTRY_VERIFY(!box.isVisible());
    });

    const bool kept = application.Ask(QStringLiteral("Keep it?"));

    QCOMPARE(kept, answer);
    // Still empty if the presenter was not called, and must be tested before shown is followed.
    QVERIFY(shown);
    QCOMPARE(shown->Icon, QMessageBox::Question);
    QCOMPARE(shown->Title, QStringLiteral("Cofferly"));
    QCOMPARE(shown->Text, QStringLiteral("Keep it?"));
    QCOMPARE(shown->Format, Qt::PlainText);
    QCOMPARE(shown->Buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(shown->Modality, Qt::ApplicationModal);
    // The order of the buttons is not what is tested, so the names are sorted before comparing.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("No"), QStringLiteral("Yes")}));
}

void ApplicationTest::AfterAnError_TheEventLoopGoesOn() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    int boxes = 0;
    application.SetMessagePresenter([&](QMessageBox&) { ++boxes; });
    auto& form = application.CreateForm<TTestForm>("Form1");
    int clicks = 0;
    form.Button1().OnClick = [&] {
        // The first click throws and the second closes the main form, which lets Run return. Had
        // the error ended the loop, clicks would stay at 1.
        if (++clicks == 1) {
            throw EInOutError(ioFileNotFound);
        }
        form.close();
    };
    // Both timers are set before Run and fire in turn once its loop is going.
    QTimer::singleShot(0, &form, [&] { form.Button1().click(); });
    QTimer::singleShot(0, &form, [&] { form.Button1().click(); });
    QCOMPARE(application.Run(), 0);
    QCOMPARE(clicks, 2);
    QCOMPARE(boxes, 1);
}

void ApplicationTest::FirstForm_IsTheMainForm() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Cofferly"));
    QCOMPARE(application.Title(), QStringLiteral("Cofferly"));
    // There is no main form until the first CreateForm.
    QCOMPARE(application.MainForm(), nullptr);
    auto& first = application.CreateForm<TTestForm>("Form1");
    auto& second = application.CreateForm<TTestForm>("Form2");
    QCOMPARE(application.MainForm(), &first);
    // Both forms have the same type, and the one created first is found.
    QCOMPARE(application.FindForm<TTestForm>(), &first);
    // Creating a form does not show it, not even the main one.
    QVERIFY(!first.isVisible());
    QVERIFY(!second.isVisible());
}

void ApplicationTest::FirstArgument_IsTheSecondPieceAsHandedOver_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<QByteArray>("firstArgument");
    // The first piece is the program's own name, so with nothing after it the first argument is
    // empty.
    QTest::newRow("none") << QByteArrayList{"cofferly"} << QByteArray();
    QTest::newRow("path with blanks, unchanged")
        << QByteArrayList{"cofferly", " /tmp/a b.zip "} << QByteArray(" /tmp/a b.zip ");
    // In UTF-8 the byte 0xe9 must be followed by continuation bytes, and t is none. Decoding and
    // encoding again would therefore alter the path, so the bytes have to pass unchanged.
    QTest::newRow("bytes that are no UTF-8")
        << QByteArrayList{"cofferly", "/tmp/\xe9t\xe9.zip"} << QByteArray("/tmp/\xe9t\xe9.zip");
    QTest::newRow("only the first of two")
        << QByteArrayList{"cofferly", "a.zip", "b.zip"} << QByteArray("a.zip");
    // An empty first argument stays empty; the second does not move up in its place.
    QTest::newRow("empty first argument")
        << QByteArrayList{"cofferly", "", "b.zip"} << QByteArray();
}

void ApplicationTest::FirstArgument_IsTheSecondPieceAsHandedOver() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, firstArgument);
    std::vector<std::string> commandLine;
    for (const QByteArray& argument : arguments) {
        commandLine.push_back(argument.toStdString());
    }
    TApplication application(QStringLiteral("Cofferly"), commandLine);
    QCOMPARE(QByteArray::fromStdString(application.FirstArgument()), firstArgument);
}

void ApplicationTest::Run_ShowsTheMainForm_AndEndsOnlyOnceTheClosingHandlerHasReturned() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    auto& form = application.CreateForm<TTestForm>("Form1");
    bool shownAtStart = false;
    bool shownAfterClose = false;
    bool handlerFinished = false;
    int laterEvents = 0;
    // Closes the form in the middle of a handler and then carries on. The window must still be
    // visible and events must still be handled, and Run may return only after the last line here
    // has run.
    form.Button1().OnClick = [&] {
        form.close();
        // Set after the close, so laterEvents reaches 1 only if events are still handled once the
        // program is ending.
        QTimer::singleShot(0, &form, [&] { ++laterEvents; });
        application.ProcessEvents();
        shownAfterClose = form.isVisible();
        handlerFinished = true;
    };
    // Fires only inside Run's loop, so shownAtStart tells whether Run had already shown the form
    // by then.
    QTimer::singleShot(0, &form, [&] {
        shownAtStart = form.isVisible();
        form.Button1().click();
    });
    QCOMPARE(application.Run(), 0);
    QVERIFY(shownAtStart);
    QVERIFY(handlerFinished);
    QVERIFY(shownAfterClose);
    QCOMPARE(laterEvents, 1);
    QVERIFY(application.Terminated());
}

void ApplicationTest::ProcessEvents_HandlesPendingEvents_AndThoseArisingMeanwhile() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    // Queued calls are tied to this object and would be dropped if it were destroyed first.
    QObject context;
    QStringList handled;
    QMetaObject::invokeMethod(
        &context,
        [&] {
            handled << QStringLiteral("pending");
            // Queued while the first call is being handled. The single ProcessEvents below must go
            // on to this one too, so both entries are there, in this order.
            QMetaObject::invokeMethod(
                &context, [&] { handled << QStringLiteral("arisen"); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    application.ProcessEvents();
    QCOMPARE(handled, (QStringList{"pending", "arisen"}));
}

void ApplicationTest::ClosingTheMainForm_RunsOnClose_AndLeavesTheWindowShown() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    auto& form = application.CreateForm<TTestForm>("Form1");
    int closes = 0;
    form.OnClose = [&] { ++closes; };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(!application.Terminated());
    form.close();
    // One close runs the handler exactly once.
    QCOMPARE(closes, 1);
    QVERIFY(application.Terminated());
    // Closing the main form sets Terminated but does not hide the window, unlike the other form in
    // the next test.
    QVERIFY(form.isVisible());
}

void ApplicationTest::ClosingAnotherForm_HidesIt_AndTheProgramGoesOn() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    // Has to come first, so that it becomes the main form and the one closed below does not.
    application.CreateForm<TTestForm>("Form1");
    auto& other = application.CreateForm<TTestForm>("Form2", bsSizeable);
    other.ShowInFront();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    // Closes the native window, as the window system does when the user presses the close box. The
    // handle exists only once the form has been shown.
    other.windowHandle()->close();
    QVERIFY(!other.isVisible());
    QVERIFY(!application.Terminated());
}

void ApplicationTest::Frame_HasTheBoxesOfItsStyle_data() {
    QTest::addColumn<TBorderStyle>("style");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("maximise");
    QTest::addColumn<bool>("resizable");
    QTest::newRow("single") << bsSingle << true << false << false;
    QTest::newRow("dialog") << bsDialog << false << false << false;
    QTest::newRow("sizeable") << bsSizeable << true << true << true;
}

void ApplicationTest::Frame_HasTheBoxesOfItsStyle() {
    QFETCH(TBorderStyle, style);
    QFETCH(bool, minimise);
    QFETCH(bool, maximise);
    QFETCH(bool, resizable);
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    auto& form = application.CreateForm<TTestForm>("Form1", style);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Read from the native window, so these are the flags in force and not just those asked of the
    // widget.
    const Qt::WindowFlags flags = form.windowHandle()->flags();
    QCOMPARE(flags.testFlag(Qt::WindowMinimizeButtonHint), minimise);
    QCOMPARE(flags.testFlag(Qt::WindowMaximizeButtonHint), maximise);
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    // Equal minimum and maximum sizes are what keeps a window from being resized.
    QCOMPARE(form.minimumSize() != form.maximumSize(), resizable);
    // The size without the frame must be the same in all three styles.
    QCOMPARE(form.size(), QSize(300, 200));
}

void ApplicationTest::FrameChange_KeepsPlaceAndSize() {
    TApplication application(QStringLiteral("Cofferly"), {"cofferly"});
    auto& form = application.CreateForm<TTestForm>("Form1");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Includes the frame, so a shift or a change in size caused by the new style shows up.
    const QRect outer = form.frameGeometry();
    // Kept to compare the address. Changing a widget's window flags through
    // QWidget::setWindowFlags hides it, so the test makes sure that the window stays both visible
    // and the same one.
    const QWindow* window = form.windowHandle();

    form.SetBorderStyle(bsDialog);
    // Lets changes still waiting in the event queue arrive before anything is compared.
    QCoreApplication::processEvents();

    QCOMPARE(form.BorderStyle(), bsDialog);
    QVERIFY(form.isVisible());
    QCOMPARE(form.windowHandle(), window);
    QCOMPARE(form.frameGeometry(), outer);
    // The dialog style drops the minimise box that the single style had and keeps the close box.
    QVERIFY(!form.windowHandle()->flags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form.windowHandle()->flags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(form.minimumSize(), form.maximumSize());
}

// Supplies main with the application object, which the forms need and which must exist before the
// first test runs.
QTEST_MAIN(ApplicationTest)
#include "ApplicationTest.moc"
