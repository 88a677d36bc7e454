/*
 * Starts the built program as a child process that has no display to use, and checks its exit code
 * and what it wrote to each output stream. TDisplaylessRun does the whole run in its constructor,
 * so a test builds one and then only reads its fields. Qt Test calls a slot ending in _data first
 * and then the slot it is named after, once per row.
 */
#include <QProcess>
#include <QTest>

namespace {

// The window program run without any display to open a window on.
struct TDisplaylessRun {
    explicit TDisplaylessRun(const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM has to go too: a value such as offscreen would let Qt start without any
        // display, and the failure expected here would not come.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(COFFERLY_EXECUTABLE), arguments);
        // An exit code means something only after a normal exit, so the tests check Finished
        // before they compare it. A wait that runs out, after Qt's default of 30 seconds, leaves
        // Finished false.
        Finished = program.waitForFinished() && program.exitStatus() == QProcess::NormalExit;
        ExitCode = program.exitCode();
        Out = program.readAllStandardOutput();
        Error = program.readAllStandardError();
    }

    bool Finished = false;
    int ExitCode = -1;
    QByteArray Out;
    QByteArray Error;
};

} // namespace

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void WithoutADisplay_PrintsOneLineAndExitsWith1_data();
    void WithoutADisplay_PrintsOneLineAndExitsWith1();
    void HelpAndVersion_PrintOnStandardOutputAndExitWith0_WithoutADisplay_data();
    void HelpAndVersion_PrintOnStandardOutputAndExitWith0_WithoutADisplay();
};

void StartupTest::WithoutADisplay_PrintsOneLineAndExitsWith1_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("a file") << QStringList{QStringLiteral("a.zip")};
    QTest::newRow("no argument") << QStringList{};
    // Each of these names a file: only the options written exactly, as the first argument, are.
    QTest::newRow("a file called --help, by its path") << QStringList{QStringLiteral("./--help")};
    QTest::newRow("--help in other letter case") << QStringList{QStringLiteral("--HELP")};
    QTest::newRow("short options bundled") << QStringList{QStringLiteral("-hV")};
    QTest::newRow("--version with a value") << QStringList{QStringLiteral("--version=1")};
    // The option comes second here, so the run must end like the one with a file alone.
    QTest::newRow("--help after the file")
        << QStringList{QStringLiteral("a.zip"), QStringLiteral("--help")};
}

void StartupTest::WithoutADisplay_PrintsOneLineAndExitsWith1() {
    QFETCH(QStringList, arguments);
    const TDisplaylessRun run(arguments);

    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, 1);
    // One newline in all, and that one at the end, together mean exactly one complete line.
    QCOMPARE(run.Error.count('\n'), 1);
    QVERIFY(run.Error.endsWith('\n'));
    QVERIFY(run.Error.contains("display"));
    QVERIFY(run.Out.isEmpty());
}

void StartupTest::HelpAndVersion_PrintOnStandardOutputAndExitWith0_WithoutADisplay_data() {
    const QByteArray usage = "Usage: cofferly [FILE]\n";
    const QByteArray version = "cofferly " COFFERLY_VERSION "\n";
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("firstLine");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << usage;
    QTest::newRow("-h") << QStringList{QStringLiteral("-h")} << usage;
    QTest::newRow("--help before a file")
        << QStringList{QStringLiteral("--help"), QStringLiteral("a.zip")} << usage;
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << version;
    QTest::newRow("-V") << QStringList{QStringLiteral("-V")} << version;
}

void StartupTest::HelpAndVersion_PrintOnStandardOutputAndExitWith0_WithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, firstLine);
    const TDisplaylessRun run(arguments);

    QVERIFY(run.Finished);
    QCOMPARE(run.ExitCode, 0);
    QVERIFY(run.Error.isEmpty());
    // Without a newline indexOf gives -1, left(0) is empty and the comparison fails.
    QCOMPARE(run.Out.left(run.Out.indexOf('\n') + 1), firstLine);
    QVERIFY(run.Out.endsWith('\n'));
    if (firstLine.startsWith("Usage")) {
        // The usage names both options and what makes a first argument one.
        QVERIFY(run.Out.contains("-h, --help"));
        QVERIFY(run.Out.contains("-V, --version"));
        QVERIFY(run.Out.contains("./--help"));
    } else {
        QCOMPARE(run.Out, firstLine);
    }
}

// A QCoreApplication is enough for QProcess, so the test itself needs no display.
QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
