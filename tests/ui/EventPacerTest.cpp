/*
 * Tests when TEventPacer says that events are due, with a clock that the tests set by hand, so
 * that no test has to wait and the limit can be hit to the microsecond.
 */
#include "ui/lockPacer.h"

#include <QTest>

using namespace cofferly;
using namespace std::chrono_literals;

namespace {

// Shared by the tests, so each sets it before making its pacer.
TEventPacer::TClock::time_point fakeNow;

TEventPacer::TClock::time_point FakeNow() {
    return fakeNow;
}

} // namespace

class EventPacerTest : public QObject {
    Q_OBJECT

private slots:
    void FirstCall_IsDue_WhateverTheClock();
    void AfterHandling_IsDueOnlyOnceTheIntervalHasPassed_data();
    void AfterHandling_IsDueOnlyOnceTheIntervalHasPassed();
};

// With the clock at its zero point, a pacer that took zero for the last handling would wrongly
// wait 5 ms.
void EventPacerTest::FirstCall_IsDue_WhateverTheClock() {
    fakeNow = TEventPacer::TClock::time_point{};
    const TEventPacer pacer(5ms, FakeNow);
    QVERIFY(pacer.Due());
}

// The limit is inclusive: 4999 microseconds are too few for 5 ms, 5000 are enough.
void EventPacerTest::AfterHandling_IsDueOnlyOnceTheIntervalHasPassed_data() {
    QTest::addColumn<qint64>("elapsedMicroseconds");
    QTest::addColumn<bool>("due");
    QTest::newRow("at once") << qint64{0} << false;
    QTest::newRow("just short") << qint64{4999} << false;
    QTest::newRow("exactly the interval") << qint64{5000} << true;
    QTest::newRow("long after") << qint64{1000000} << true;
}

void EventPacerTest::AfterHandling_IsDueOnlyOnceTheIntervalHasPassed() {
    QFETCH(qint64, elapsedMicroseconds);
    QFETCH(bool, due);
    fakeNow = TEventPacer::TClock::time_point{} + 1h;
    TEventPacer pacer(5ms, FakeNow);
    pacer.MarkHandled();
    fakeNow += std::chrono::microseconds(elapsedMicroseconds);
    QCOMPARE(pacer.Due(), due);
}

QTEST_MAIN(EventPacerTest)
#include "EventPacerTest.moc"
