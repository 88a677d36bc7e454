/*
 * Runs the built program on private X servers under real window managers and checks what a user
 * would meet: frames, titles, dialogs and the files left behind. main starts one desktop with
 * openbox, which the tests share through a pointer; a test that needs icewm starts a desktop of
 * its own. A test typically starts the program, waits with FramedWindow for its window, sends
 * input with xdotool and reads the outcome from the X server through TXDisplay or from the
 * temporary folder. The window manager and the program work at their own pace, so results that may
 * come late are polled for.
 */
#include "ServerProcess.h"
#include "XDisplay.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <poll.h>
#include <unistd.h>

using namespace cofferly::test;

namespace {

const QString MainTitle = QStringLiteral("Ruzuradiru Vodadiz / Orezuze 3.0 for Zip Files");
const QString HelpTitle = QStringLiteral("Cofferly Help");
// Must agree with the screen size given to Xvfb: the maximized help window and the centred dialog
// are measured against it.
const QRect Screen(0, 0, 1280, 1024);
// _MOTIF_WM_HINTS: flags, functions, decorations; the bits that offer minimizing.
constexpr std::uint32_t MinimizeFunction = 0x8;
constexpr std::uint32_t MinimizeDecoration = 0x20;
constexpr std::uint32_t WhitePixel = 0xffffff;
// The timeout of every wait on the window system, in milliseconds.
constexpr int Bound = 10000;

// Xvfb with one 1280x1024 screen and a window manager on it.
class TDesktop {
public:
    // False with the reason when either cannot start here.
    bool Start(const std::string& windowManager, std::string& reason) {
        // The order matters: the window manager is started with the display name that StartXvfb
        // stores.
        return StartXvfb(reason) && StartWindowManager(windowManager, reason);
    }

    // Empty until Xvfb has reported its number, then a name such as ":5".
    const std::string& Display() const { return display_; }

private:
    // Xvfb picks a free display itself and writes its number once it takes clients.
    bool StartXvfb(std::string& reason) {
        int ready[2];
        if (::pipe(ready) != 0) {
            reason = "no pipe";
            return false;
        }
        const std::string log = logFolder_.Path("xvfb.log");
        // The write end of the pipe is passed twice: as the number in Xvfb's arguments and as the
        // descriptor that stays open in the child, without which Xvfb could not write to it.
        const bool started = xvfb_.Start({"Xvfb", "-displayfd", std::to_string(ready[1]), "-screen",
                                          "0", "1280x1024x24", "-nolisten", "tcp"},
                                         {}, log, reason, ready[1]);
        ::close(ready[1]);
        // Xvfb's own copy is now the only write end. If Xvfb dies early, the poll wakes and read
        // gives 0 at once; with this process's copy still open the wait would last the full ten
        // seconds.
        char number[16] = {};
        pollfd wait{ready[0], POLLIN, 0};
        // At most 15 of the 16 zeroed bytes are filled, so the text stays terminated. atoi stops
        // at the newline after the number: "5\n" becomes ":5".
        if (started && ::poll(&wait, 1, Bound) == 1 && ::read(ready[0], number, 15) > 0) {
            char name[24];
            std::snprintf(name, sizeof name, ":%d", std::atoi(number));
            display_ = name;
        }
        ::close(ready[0]);
        // When the start itself failed, reason already says why and is kept.
        if (started && display_.empty()) {
            reason = "Xvfb did not take clients" + TailOf(log);
        }
        return !display_.empty();
    }

    bool StartWindowManager(const std::string& name, std::string& reason) {
        const std::string log = logFolder_.Path(name + ".log");
        if (!windowManager_.Start({name}, {"DISPLAY=" + display_}, log, reason)) {
            return false;
        }
        TXDisplay display(display_);
        std::string ended;
        // The wait also ends when the window manager exits, so a failed start is reported at once,
        // with its exit described in ended, and not after the whole bound.
        PollUntil([&] { return display.HasWindowManager() || !windowManager_.Running(ended); });
        // The poll can end in success, by an exit or by running out of time, so the condition is
        // asked once more to tell them apart.
        if (!display.HasWindowManager()) {
            reason = name + " did not take the display" + (ended.empty() ? "" : ": " + ended) +
                     TailOf(log);
            return false;
        }
        return true;
    }

    // Declared before windowManager_ and so destroyed after it: the window manager is stopped
    // while its X server still runs.
    TServerProcess xvfb_;
    TServerProcess windowManager_;
    std::string display_;
    TTempFolder logFolder_;
};

// The desktop with openbox that the test program starts before its tests.
TDesktop* openbox = nullptr;

// The real program on a desktop, ended with the test function.
class TRunningProgram {
public:
    // dataHome is where the program keeps the Trash; the test's own temporary folder.
    TRunningProgram(const TDesktop& desktop, const QStringList& arguments,
                    const std::string& dataHome = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without a dataHome the program inherits the test's own setting.
        if (!dataHome.empty()) {
            environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(dataHome));
        }
        environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(desktop.Display()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // An inherited scale factor would change the pixel sizes and positions that the tests
        // compare.
        for (const char* name : {"WAYLAND_DISPLAY", "QT_SCALE_FACTOR"}) {
            environment.remove(QString::fromLatin1(name));
        }
        process_.setProcessEnvironment(environment);
        // What the program prints appears in the test's own output. A program that fails to start
        // is not noticed here; it shows as a window that FramedWindow does not find.
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral(COFFERLY_EXECUTABLE), arguments);
    }
    ~TRunningProgram() {
        // The tests declare their folder before the program, so the program has been killed and
        // waited for by the time the folder goes.
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
};

// Real input through the X server's test extension.
bool Xdotool(const TDesktop& desktop, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(desktop.Display()));
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(QStringLiteral("xdotool"), arguments);
    // False as well when xdotool cannot be started or takes longer than Bound.
    return xdotool.waitForFinished(Bound) && xdotool.exitCode() == 0;
}

bool ClickAt(const TDesktop& desktop, xcb_window_t window, QPoint point) {
    // The point counts from the window's own top left corner, not the screen's. Moving and
    // clicking are one xdotool command, so the click follows the move directly.
    return Xdotool(desktop,
                   {QStringLiteral("mousemove"), QStringLiteral("--window"),
                    QString::number(window), QString::number(point.x()), QString::number(point.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

// Waits until the window manager manages the window with that title and has framed it.
// A program started on a loaded machine (the suite runs two tests at a time) may take well over
// ten seconds to show its first window, so this bound is generous.
xcb_window_t FramedWindow(TXDisplay& display, const QString& title) {
    xcb_window_t window = 0;
    PollUntil(
        [&] {
            // Looked up afresh at each poll, since the window may not exist yet. A window without
            // frame extents does not end the wait: its frame position could not be measured yet.
            window = display.FindWindow(title);
            return window != 0 && !display.FrameExtents(window).isNull();
        },
        std::chrono::seconds(60));
    return window;
}

// Whether the file exists and holds exactly these bytes.
bool Holds(const std::string& path, const TBytes& bytes) {
    // The existence check comes first because callers poll before the file is there. A file still
    // being written differs from bytes, so the poll goes on until it is complete.
    return std::filesystem::exists(path) && ReadBytes(path) == bytes;
}

const QString LockString = QStringLiteral("x11-lock");

// Types the lock string into the main window, waits for the select button and clicks it.
bool ClickSelectButton(const TDesktop& desktop, TXDisplay& display, xcb_window_t window) {
    const QRect client = display.ClientRect(window);
    // The select button shows at the next half-second tick, over the white window.
    const QPoint selectButton(600, 138);
    // PixelAt takes screen coordinates, so the button's place in the window is added to the client
    // area's corner. Any colour but white at that point counts as the button being there.
    const auto buttonShown = [&] {
        return display.PixelAt(client.x() + selectButton.x(), client.y() + selectButton.y()) !=
               WhitePixel;
    };
    // Typed keys go to whichever window has the focus, hence the activation first, with --sync to
    // wait until it has happened. A step that fails ends the chain, and the click comes only after
    // the button has been seen.
    return Xdotool(desktop, {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                             QString::number(window)}) &&
           Xdotool(desktop, {QStringLiteral("type"), QStringLiteral("--delay"),
                             QStringLiteral("10"), LockString}) &&
           PollUntil(buttonShown) && ClickAt(desktop, window, selectButton);
}

// Runs the job on the file the program was started with; true once it has made the bag file of
// source.
bool RunJob(const TDesktop& desktop, TXDisplay& display, xcb_window_t window,
            const std::string& input, const TBytes& source) {
    // Built from the same LockString that ClickSelectButton types, so the two must stay in step.
    const TBytes bag = ExpectedBag(source, LockString.toStdString());
    return ClickSelectButton(desktop, display, window) &&
           PollUntil([&] { return Holds(input + ".CFY", bag); });
}

} // namespace

// The tests with two window managers or two answers take their rows from the _data slot declared
// before them.
class WindowManagerTest : public QObject {
    Q_OBJECT

private slots:
    void MainWindow_HasAFixedFrameAtItsPlace_KeptWhenTheJobGivesItADialogFrame();
    void DialogFrame_WithdrawsMinimize_WhereTheWindowManagerHonoursFrameHints();
    void MainWindow_IsNamedCofferlyInTheTaskBar_WhileItsTitleBarShowsTheCaption();
    void HelpWindow_Maximizes_AndRestoreBringsBackPlaceAndSize();
    void OpenDialog_FrameIsCentredAcross_WithAThirdOfTheRemainingHeightAbove_data();
    void OpenDialog_FrameIsCentredAcross_WithAThirdOfTheRemainingHeightAbove();
    void RefusalQuestion_AnsweredFromTheKeyboard_KeepsTheFileOrLeavesNothing_data();
    void RefusalQuestion_AnsweredFromTheKeyboard_KeepsTheFileOrLeavesNothing();
    void ReplacedOutput_GoesToTheTrash_WithWhereItCameFrom();
};

void WindowManagerTest::MainWindow_HasAFixedFrameAtItsPlace_KeptWhenTheJobGivesItADialogFrame() {
    const TTempFolder folder;
    // 8199 bytes: two full blocks of 4096 and 7 bytes in a third, so the job also meets a block
    // that is not full.
    const TBytes source = SampleBytes(2 * 4096 + 7);
    const std::string input = folder.Write("data.zip", source);
    const TRunningProgram program(*openbox, {QString::fromStdString(input)});
    TXDisplay display(openbox->Display());
    const xcb_window_t window = FramedWindow(display, MainTitle);
    QVERIFY(window != 0);

    // The window manager publishes in this property what it lets the user do with the window, so
    // it shows the effect of the fixed size and not just the request.
    const QStringList fixed = display.AtomNames(window, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY2(!fixed.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")),
             qPrintable(fixed.join(u' ')));
    QVERIFY(!fixed.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    QVERIFY(!fixed.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_VERT")));
    QVERIFY(fixed.contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")));
    QVERIFY(fixed.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
    // Frame and client area are both kept for comparison after the job, as a change of frame style
    // could shift either one.
    const QRect frame = display.FrameRect(window);
    QCOMPARE(frame.topLeft(), QPoint(278, 37));
    const QRect client = display.ClientRect(window);
    QCOMPARE(client.size(), QSize(800, 433));

    QVERIFY(RunJob(*openbox, display, window, input, source));

    // The dialog frame asks for no minimize box and no minimizing; openbox offers minimizing to
    // every window whatever it asks.
    const std::vector<std::uint32_t> hints = display.Values(window, "_MOTIF_WM_HINTS");
    // The property is read by index, flags first, so fewer than three values would put the reads
    // below out of range.
    QVERIFY(hints.size() >= 3);
    // A single bit is tested and the others are left open: a value of 0x2c, for instance, contains
    // 0x8 and would fail.
    QCOMPARE(hints[1] & MinimizeFunction, 0U);
    QCOMPARE(hints[2] & MinimizeDecoration, 0U);
    QCOMPARE(display.FrameRect(window), frame);
    QCOMPARE(display.ClientRect(window), client);
    const QStringList dialog = display.AtomNames(window, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY(!dialog.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")));
    QVERIFY(!dialog.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    QVERIFY(dialog.contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
}

void WindowManagerTest::DialogFrame_WithdrawsMinimize_WhereTheWindowManagerHonoursFrameHints() {
    // Declared before the program and the connection, so the desktop outlives both.
    TDesktop icewm;
    std::string reason;
    if (!icewm.Start("icewm", reason)) {
        // Only this test is skipped when icewm is not there; the others need just openbox.
        QSKIP(qPrintable(QStringLiteral("no X server with icewm: ") +
                         QString::fromStdString(reason)));
    }
    const TTempFolder folder;
    const TBytes source = SampleBytes(4096);
    const std::string input = folder.Write("data.zip", source);
    const TRunningProgram program(icewm, {QString::fromStdString(input)});
    TXDisplay display(icewm.Display());
    const xcb_window_t window = FramedWindow(display, MainTitle);
    QVERIFY(window != 0);
    // Seeing the action offered first gives its later absence a meaning: it was withdrawn, not
    // missing from the start.
    QTRY_VERIFY_WITH_TIMEOUT(display.AtomNames(window, "_NET_WM_ALLOWED_ACTIONS")
                                 .contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")),
                             Bound);
    const QRect frame = display.FrameRect(window);

    QVERIFY(RunJob(icewm, display, window, input, source));

    // The bag file can be complete before the window manager has acted on the new frame hints, so
    // this is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(!display.AtomNames(window, "_NET_WM_ALLOWED_ACTIONS")
                                  .contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")),
                             Bound);
    // Also rules out that the check above passed merely because the list was empty.
    QVERIFY(display.AtomNames(window, "_NET_WM_ALLOWED_ACTIONS")
                .contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));
    QCOMPARE(display.FrameRect(window), frame);
}

// Task bars (icewm's among them) show a window's icon name; window managers read it from either
// property.
void WindowManagerTest::MainWindow_IsNamedCofferlyInTheTaskBar_WhileItsTitleBarShowsTheCaption() {
    const TRunningProgram program(*openbox, {});
    TXDisplay display(openbox->Display());
    const xcb_window_t window = FramedWindow(display, MainTitle);
    QVERIFY(window != 0);

    // Each name is held in two properties, the _NET_WM one and the older WM one. Both are checked,
    // since a reader may use either.
    QCOMPARE(display.Text(window, "_NET_WM_NAME"), MainTitle);
    QCOMPARE(display.Text(window, "WM_NAME"), MainTitle);
    QCOMPARE(display.Text(window, "_NET_WM_ICON_NAME"), QStringLiteral("Cofferly"));
    QCOMPARE(display.Text(window, "WM_ICON_NAME"), QStringLiteral("Cofferly"));
}

void WindowManagerTest::HelpWindow_Maximizes_AndRestoreBringsBackPlaceAndSize() {
    const TRunningProgram program(*openbox, {});
    TXDisplay display(openbox->Display());
    const xcb_window_t main = FramedWindow(display, MainTitle);
    QVERIFY(main != 0);
    // The point lies in the main window, 24 pixels from the right edge of its 800 pixel width; the
    // click there must bring up the help window.
    QVERIFY(ClickAt(*openbox, main, QPoint(776, 25)));
    const xcb_window_t help = FramedWindow(display, HelpTitle);
    QVERIFY(help != 0);
    // Polled for, because the window may reach its final place only after it has been framed.
    QTRY_COMPARE_WITH_TIMEOUT(display.FrameRect(help), QRect(315, 84, 678, 626), Bound);
    // The size and place that restoring has to bring back.
    const QRect client = display.ClientRect(help);
    const QStringList actions = display.AtomNames(help, "_NET_WM_ALLOWED_ACTIONS");
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_MAXIMIZE_HORZ")));
    QVERIFY(actions.contains(QStringLiteral("_NET_WM_ACTION_RESIZE")));

    display.RequestMaximized(help, true);
    // The whole frame, title bar included, must fill the screen exactly. The request is answered
    // by the window manager in its own time.
    QTRY_COMPARE_WITH_TIMEOUT(display.FrameRect(help), Screen, Bound);
    const QStringList state = display.AtomNames(help, "_NET_WM_STATE");
    QVERIFY(state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")));
    QVERIFY(state.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")));
    QVERIFY(display.ClientRect(help).width() > client.width());
    QVERIFY(display.ClientRect(help).height() > client.height());

    display.RequestMaximized(help, false);
    // Once the client area is back, the state must be empty and the frame in its old place without
    // further waiting.
    QTRY_COMPARE_WITH_TIMEOUT(display.ClientRect(help), client, Bound);
    QVERIFY(display.AtomNames(help, "_NET_WM_STATE").isEmpty());
    QCOMPARE(display.FrameRect(help), QRect(315, 84, 678, 626));
}

void WindowManagerTest::OpenDialog_FrameIsCentredAcross_WithAThirdOfTheRemainingHeightAbove_data() {
    QTest::addColumn<QString>("windowManager");
    QTest::newRow("openbox") << "openbox";
    QTest::newRow("icewm") << "icewm";
}

// The frame, title bar included, is what is centred, whatever its margins.
void WindowManagerTest::OpenDialog_FrameIsCentredAcross_WithAThirdOfTheRemainingHeightAbove() {
    QFETCH(QString, windowManager);
    TDesktop ownDesktop;
    // The openbox row uses the shared desktop and leaves ownDesktop unstarted; the other row
    // starts its own and is skipped alone if that fails.
    const TDesktop* desktop = openbox;
    if (windowManager != u"openbox") {
        std::string reason;
        if (!ownDesktop.Start(windowManager.toStdString(), reason)) {
            QSKIP(qPrintable(QStringLiteral("no X server with ") + windowManager +
                             QStringLiteral(": ") + QString::fromStdString(reason)));
        }
        desktop = &ownDesktop;
    }
    // Started without a file, so the click on the select button leads to the Open dialog and not
    // to a job.
    const TRunningProgram program(*desktop, {});
    TXDisplay display(desktop->Display());
    const xcb_window_t main = FramedWindow(display, MainTitle);
    QVERIFY(main != 0);
    QVERIFY(ClickSelectButton(*desktop, display, main));
    const xcb_window_t dialog = FramedWindow(display, QStringLiteral("Open"));
    QVERIFY(dialog != 0);

    // Worked out again at each try, from the frame as it is then, because the dialog may still
    // change size. A frame of 400 x 300 belongs at x = (1280 - 400) / 2 = 440 and y = (1024 - 300)
    // / 3 = 241, the remainder dropped.
    const auto centred = [&] {
        const QRect frame = display.FrameRect(dialog);
        return QPoint(Screen.left() + (Screen.width() - frame.width()) / 2,
                      Screen.top() + (Screen.height() - frame.height()) / 3);
    };
    QTRY_COMPARE_WITH_TIMEOUT(display.FrameRect(dialog).topLeft(), centred(), Bound);
    // Makes sure that a real frame was measured and not a bare window.
    QVERIFY(!display.FrameExtents(dialog).isNull());
}

void WindowManagerTest::RefusalQuestion_AnsweredFromTheKeyboard_KeepsTheFileOrLeavesNothing_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("kept");
    // The keys are written as xdotool names them, which is why Enter is "Return".
    QTest::newRow("Y for Yes") << "y" << true;
    QTest::newRow("Enter for No, the default") << "Return" << false;
}

// An archive locked with another lock string than the one typed unlocks to a broken archive.
void WindowManagerTest::RefusalQuestion_AnsweredFromTheKeyboard_KeepsTheFileOrLeavesNothing() {
    QFETCH(QString, key);
    QFETCH(bool, kept);
    const TTempFolder folder;
    const std::string output = folder.Path("data.zip");
    const TBytes archive = MakeArchive("ordinary", output, "unused");
    // With the archive gone from the output path, a file found there later can only come from the
    // program.
    std::filesystem::remove(output);
    // The string differs from the typed "x11-lock" in one letter and has the same length, so the
    // lock string is accepted as typed but the result is not the archive.
    const std::string bag = folder.Write("data.zip.CFY", ExpectedBag(archive, "x11-lokk"));
    const TRunningProgram program(*openbox, {QString::fromStdString(bag)});
    TXDisplay display(openbox->Display());
    const xcb_window_t main = FramedWindow(display, MainTitle);
    QVERIFY(main != 0);
    QVERIFY(ClickSelectButton(*openbox, display, main));
    const xcb_window_t question = FramedWindow(display, QStringLiteral("Cofferly"));
    QVERIFY(question != 0);

    // The question is a window of its own and must be active before the key is sent, or the key
    // could go to the main window.
    QVERIFY(Xdotool(*openbox, {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                               QString::number(question)}));
    QVERIFY(Xdotool(*openbox, {QStringLiteral("key"), key}));

    if (kept) {
        // Only the size is compared: with the wrong lock string the contents cannot match the
        // archive. exists comes first because file_size throws for a missing file.
        QVERIFY(PollUntil([&] {
            return std::filesystem::exists(output) &&
                   std::filesystem::file_size(output) == archive.size();
        }));
    } else {
        // The whole folder is listed, so a leftover under any other name fails the test just as
        // the output itself would.
        const auto onlyTheBagLeft = [&] {
            std::vector<std::string> left;
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path(""))) {
                left.push_back(entry.path().filename().string());
            }
            return left == std::vector<std::string>{"data.zip.CFY"};
        };
        QVERIFY(PollUntil(onlyTheBagLeft));
        // The question must also close, not just have its answer carried out.
        QVERIFY(PollUntil([&] { return display.FindWindow(QStringLiteral("Cofferly")) == 0; }));
    }
}

void WindowManagerTest::ReplacedOutput_GoesToTheTrash_WithWhereItCameFrom() {
    const TTempFolder folder;
    // Old and new contents differ in length, which lets the wait below tell one from the other by
    // size alone.
    const TBytes old = SampleBytes(300, 2);
    const TBytes note = SampleBytes(5000, 3);
    const std::string output = folder.Write("note.dat", old);
    const std::string bag =
        folder.Write("note.dat.CFY", ExpectedBag(note, LockString.toStdString()));
    // Inside the temporary folder, so the test does not touch the user's own Trash.
    const std::string dataHome = folder.Path("data");
    const TRunningProgram program(*openbox, {QString::fromStdString(bag)}, dataHome);
    TXDisplay display(openbox->Display());
    const xcb_window_t window = FramedWindow(display, MainTitle);
    QVERIFY(window != 0);

    QVERIFY(ClickSelectButton(*openbox, display, window));

    // A file of no kind the checks read keeps the whole last block: the note, then the fill.
    QVERIFY(PollUntil([&] {
        // 5000 bytes take two blocks of 4096, which makes 8192. The old file of 300 bytes cannot
        // satisfy this, so the wait ends only after the replacement.
        return std::filesystem::exists(output) && std::filesystem::file_size(output) == 8192;
    }));
    // Checked without waiting: by the time the new file is complete, the old one must already be
    // in the Trash, unchanged.
    QVERIFY(Holds(dataHome + "/Trash/files/note.dat", old));
    const TBytes info = ReadBytes(dataHome + "/Trash/info/note.dat.trashinfo");
    const std::string text(info.begin(), info.end());
    // The comparison stops before the date itself, which differs from run to run.
    QVERIFY2(text.starts_with("[Trash Info]\nPath=" + output + "\nDeletionDate="), text.c_str());
}

// The desktop is declared first and so outlives the application and the tests that reach it
// through the global pointer.
int main(int argc, char* argv[]) {
    TDesktop desktop;
    std::string reason;
    if (!desktop.Start("openbox", reason)) {
        std::printf("SKIP: no X server with openbox: %s\n", reason.c_str());
        // Without openbox nearly every test would fail for want of a desktop, so the whole program
        // reports itself as skipped.
        return SkipExitCode;
    }
    openbox = &desktop;
    // Needed for QProcess. The test opens no window through Qt, so no display is needed for this
    // object.
    QCoreApplication application(argc, argv);
    WindowManagerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WindowManagerTest.moc"
