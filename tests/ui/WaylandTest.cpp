#include "LockRun.h"
#include "ServerProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace cofferly;
using namespace cofferly::test;

namespace {

// A headless Wayland compositor of the test's own, with its own runtime folder and socket.
class TWeston {
public:
    // False with the reason when no compositor can run here.
    bool Start(std::string& reason) {
        socket_ = "cofferly-test-" + std::to_string(::getpid());
        logPath_ = runtimeFolder_.Path("weston.log");
        if (!weston_.Start({"weston", "--backend=headless-backend.so", "--no-config",
                            "--socket=" + socket_, "--idle-time=0"},
                           {"XDG_RUNTIME_DIR=" + runtimeFolder_.Root().string()}, logPath_,
                           reason)) {
            return false;
        }
        const auto socketPath = runtimeFolder_.Root() / socket_;
        std::string ended;
        PollUntil([&] { return std::filesystem::exists(socketPath) || !weston_.Running(ended); });
        if (!std::filesystem::exists(socketPath)) {
            reason = "weston did not open its socket" + (ended.empty() ? "" : ": " + ended) +
                     TailOf(logPath_);
            return false;
        }
        return true;
    }

    // The environment in which Qt opens its windows on this compositor.
    void Enter() const {
        ::setenv("QT_QPA_PLATFORM", "wayland", 1);
        ::setenv("XDG_RUNTIME_DIR", runtimeFolder_.Root().c_str(), 1);
        ::setenv("WAYLAND_DISPLAY", socket_.c_str(), 1);
        ::unsetenv("DISPLAY");
        // The test types through synthetic key events, which need no input method; Qt's
        // text-input context would look for the keyboard of a seat that a headless compositor
        // does not have.
        ::setenv("QT_IM_MODULE", "none", 1);
    }

private:
    // Private to this user (0700), as a runtime folder must be.
    TTempFolder runtimeFolder_;
    std::string socket_;
    std::string logPath_;
    TServerProcess weston_;
};

const QString LockString = QStringLiteral("wayland7");

} // namespace

class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void Program_RunsOnWayland_AndLocksItsArgument();
};

// Start-up as the program entry does it, then the event loop; once the window is on screen the
// lock string is typed and the select button clicked, and the program is told to end.
void WaylandTest::Program_RunsOnWayland_AndLocksItsArgument() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    const TTempFolder folder;
    const TBytes source = SampleBytes(3 * 4096 + 100);
    const std::string input = folder.Write("data.zip", source);
    TProgram program({"cofferly", input});
    TForm1& form = program.Form1;

    bool exposed = false;
    Qt::WindowFlags entryFlags;
    Qt::WindowFlags jobFlags;
    QTimer::singleShot(0, &form, [&] {
        exposed = QTest::qWaitForWindowExposed(&form);
        entryFlags = form.windowHandle()->flags();
        EnterLockString(form, LockString);
        ClickSelectButton(form);
        jobFlags = form.windowHandle()->flags();
        program.Application.Terminate();
    });
    QCOMPARE(program.Application.Run(), 0);

    QVERIFY(exposed);
    QVERIFY(form.isVisible());
    QCOMPARE(form.minimumSize(), QSize(800, 433));
    QCOMPARE(form.maximumSize(), QSize(800, 433));
    QVERIFY(!entryFlags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(entryFlags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!jobFlags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!jobFlags.testFlag(Qt::WindowMinimizeButtonHint));
    QCOMPARE(form.Label1.Caption(), QString::fromStdString(input) +
                                        QStringLiteral(".CFY Has been created and is now LOCKED!"));
    QVERIFY(ReadBytes(input + ".CFY") == ExpectedBag(source, LockString.toStdString()));
}

int main(int argc, char* argv[]) {
    TWeston weston;
    std::string reason;
    if (!weston.Start(reason)) {
        std::printf("SKIP: no headless Wayland compositor: %s\n", reason.c_str());
        return SkipExitCode;
    }
    weston.Enter();
    QApplication application(argc, argv);
    WaylandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "WaylandTest.moc"
