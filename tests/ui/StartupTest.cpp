#include <QProcess>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void WithoutADisplay_PrintsOneLineAndExitsWith1();
};

void StartupTest::WithoutADisplay_PrintsOneLineAndExitsWith1() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QString::fromLatin1(name));
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(COFFERLY_EXECUTABLE), {QStringLiteral("a.zip")});
    QVERIFY(program.waitForFinished());

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QByteArray error = program.readAllStandardError();
    QCOMPARE(error.count('\n'), 1);
    QVERIFY(error.endsWith('\n'));
    QVERIFY(error.contains("display"));
    QVERIFY(program.readAllStandardOutput().isEmpty());
}

QTEST_GUILESS_MAIN(StartupTest)
#include "StartupTest.moc"
