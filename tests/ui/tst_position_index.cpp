/*
 * Checks PositionIndex against a plain vector of taken flags. Slots are appended, vacated in a
 * shuffled order with newcomers in between, then appended again. After each phase every slot's
 * position, every taken position's slot, the size and the live count are compared with counting by
 * hand. A reset to five must then look like five fresh taken slots.
 */
#include "position_index.h"

#include <QRandomGenerator>
#include <QTest>

#include <numeric>

class TestPositionIndex : public QObject {
    Q_OBJECT

private slots:
    void agreesWithCounting_data();
    void agreesWithCounting();
};

void TestPositionIndex::agreesWithCounting_data()
{
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("leaving");
    QTest::addColumn<int>("arriving"); // after the others left

    QTest::newRow("empty, then rows come") << 0 << 0 << 100;
    QTest::newRow("one row, leaving") << 1 << 1 << 0;
    QTest::newRow("a power of two") << 64 << 30 << 0;
    QTest::newRow("odd size, most leave") << 1000 << 997 << 5;
    QTest::newRow("all leave, then one comes") << 257 << 257 << 1;
}

// Every answer matches counting the taken slotCount one by one, while rows come and leave.
void TestPositionIndex::agreesWithCounting()
{
    QFETCH(int, slotCount);
    QFETCH(int, leaving);
    QFETCH(int, arriving);

    // Seeded with the row's slotCount, so each row shuffles the same way on every run.
    QRandomGenerator random(slotCount);
    PositionIndex index;
    std::vector<bool> taken;
    // A slot's position is the count of taken slots before it: for taken [1, 0, 1] positions are
    // 0, 1, 1, slotAt(1) is 2 and live is 2.
    const auto check = [&] {
        QCOMPARE(index.size(), int(taken.size()));
        int position = 0;
        for (int slot = 0; slot < int(taken.size()); ++slot) {
            QCOMPARE(index.positionOf(slot), position);
            if (taken[size_t(slot)]) {
                QCOMPARE(index.slotAt(position), slot);
                ++position;
            }
        }
        QCOMPARE(index.live(), position);
    };

    for (int i = 0; i < slotCount; ++i) {
        index.append();
        taken.push_back(true);
    }
    check();
    std::vector<int> order(static_cast<size_t>(slotCount));
    std::iota(order.begin(), order.end(), 0);
    // Only the first slotCount slots are shuffled, so newcomers appended below are never vacated;
    // leaving must not exceed slotCount.
    std::shuffle(order.begin(), order.end(), random);
    for (int i = 0; i < leaving; ++i) {
        index.vacate(order[size_t(i)]);
        taken[size_t(order[size_t(i)])] = false;
        // Fires at i = 0, 97, 194 and so on: 997 leaving adds 11 newcomers, 30 leaving adds one.
        if (i % 97 == 0) {
            index.append(); // newcomers keep coming meanwhile
            taken.push_back(true);
        }
    }
    check();
    for (int i = 0; i < arriving; ++i) {
        index.append();
        taken.push_back(true);
    }
    check();
    index.reset(5);
    taken.assign(5, true);
    check();
}

// No QApplication is needed, since the test builds no widgets.
QTEST_APPLESS_MAIN(TestPositionIndex)
#include "tst_position_index.moc"
