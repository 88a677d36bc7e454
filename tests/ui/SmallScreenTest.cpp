#include "ProgramFixture.h"
#include "ui/kit/Placement.h"

#include <QScreen>
#include <QTest>

using namespace cofferly;
using namespace cofferly::test;

// Runs on a 1280x1024 screen at a scale factor of 2, which leaves 640x512 pixels to place windows
// in: neither window fits at its designed place.
class SmallScreenTest : public QObject {
    Q_OBJECT

private slots:
    void Windows_AreMovedOntoTheScreen_KeepingTheirSizes();
};

void SmallScreenTest::Windows_AreMovedOntoTheScreen_KeepingTheirSizes() {
    TProgram program;
    const QRect available = program.Form1.screen()->availableGeometry();
    QCOMPARE(available, QRect(0, 0, 640, 512));
    program.Form1.show();
    program.Form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.Form1));
    QVERIFY(QTest::qWaitForWindowExposed(&program.Form2));

    const QRect main = program.Form1.frameGeometry();
    QCOMPARE(main.topLeft(), PlaceOnScreen({278, 37}, main.size(), available));
    QCOMPARE(main.topLeft(), QPoint(0, 37));
    QCOMPARE(program.Form1.size(), QSize(800, 433));

    const QRect help = program.Form2.frameGeometry();
    QCOMPARE(help, QRect(0, 0, 678, 626));
}

QTEST_MAIN(SmallScreenTest)
#include "SmallScreenTest.moc"
