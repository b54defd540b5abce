#include "clock.h"

#include <QCoreApplication>
#include <QTest>

namespace {

class SettableClock final : public Clock {
public:
    QDateTime now() const override
    {
        ++reads;
        return time;
    }
    QDateTime time = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59));
    mutable int reads = 0;
};

} // namespace

class TestClock : public QObject {
    Q_OBJECT

private slots:
    void readsTheTimeOnceATurn();
};

void TestClock::readsTheTimeOnceATurn()
{
    SettableClock source;
    const TurnClock clock(source);
    const QDateTime first = source.time;
    QCOMPARE(clock.now(), first);
    source.time = source.time.addSecs(1);
    // Within the turn every reading is the first one.
    QCOMPARE(clock.now(), first);
    QCOMPARE(source.reads, 1);
    // The next turn reads the time anew: past midnight, the next day.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(clock.now(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    QCOMPARE(source.reads, 2);
}

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
