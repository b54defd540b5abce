/*
 * Checks the traffic graph's parts and how they fit together. TrafficHistory is a 180-slot ring
 * that AddMetricsSample writes and that is read by ring position or by age. ScaleOf picks a top
 * value and a grid step from the series the chosen tab shows. DrawLineTo draws a line that leaves
 * out its end point and is clipped to the image. DrawTrafficGraph renders a 173 by 221 design
 * picture at a given device pixel ratio. Lines are checked pixel by pixel against walkedLine, a
 * separate step-by-step walk. Some tests draw lines with ends far outside the image many times
 * over, which finishes quickly only if those far points are not walked one by one.
 */
#include "traffic_graph.h"

#include <QGuiApplication>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

// The background and grid colours that the tests read from the drawings.
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGreen = qRgb(0, 0x80, 0);

// A history whose samples are zero in every series except one, which holds value. With samples =
// 180 the whole ring is filled.
TrafficHistory historyWith(int series, qint32 value, int samples = 1)
{
    TrafficHistory history;
    for (int i = 0; i < samples; ++i) {
        // Value-initialised, so the other series are 0.
        TrafficHistory::Sample sample{};
        sample[series] = value;
        history.AddMetricsSample(sample);
    }
    return history;
}

// Every pixel a line-to sets, walked step by step over the whole line.
QList<QPoint> walkedLine(QPoint from, QPoint to, QSize size)
{
    QList<QPoint> pixels;
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int sx = to.x() > from.x() ? 1 : -1;
    const int sy = to.y() > from.y() ? 1 : -1;
    // Steps one pixel at a time along the longer axis and moves on the shorter axis when the error
    // passes zero. A steep line swaps the roles of x and y.
    const bool steep = dy > dx;
    const int major = steep ? dy : dx;
    const int minor = steep ? dx : dy;
    int x = from.x();
    int y = from.y();
    // For example, from (0,0) to (5,2): major 5, minor 2, error starting at -1. The walk gives
    // (0,0), (1,0), (2,1), (3,1), (4,2) and stops before (5,2).
    int error = 2 * minor - major;
    // Exactly major iterations, so the start point is included and the end point is not. Equal
    // points give no pixel.
    for (int i = 0; i < major; ++i) {
        // Points outside the image are still walked but not collected.
        if (QRect(QPoint(), size).contains(x, y))
            pixels.append(QPoint(x, y));
        if (error > 0) {
            (steep ? x : y) += steep ? sx : sy;
            error -= 2 * major;
        }
        error += 2 * minor;
        (steep ? y : x) += steep ? sy : sx;
    }
    return pixels;
}

// Lists every pixel of one colour in row-major order, top to bottom and then left to right.
QList<QPoint> pixelsOf(const QImage &image, QRgb colour)
{
    QList<QPoint> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                pixels.append(QPoint(x, y));
        }
    }
    return pixels;
}

} // namespace

class TestTrafficGraph : public QObject {
    Q_OBJECT

private slots:
    void scalesToTheShownSeries_data();
    void scalesToTheShownSeries();
    void wrapsTheRingAfter180Samples();
    void movesTheVerticalGridWithTheRing_data();
    void movesTheVerticalGridWithTheRing();
    void drawsACurveOnItsRow_data();
    void drawsACurveOnItsRow();
    void leavesTheEndPointOfALineOut_data();
    void leavesTheEndPointOfALineOut();
    void clipsALineToTheImage_data();
    void clipsALineToTheImage();
    void drawsFarPointsWithoutWalkingToThem();
    void drawsCountersThatWrapToTheMinimum();
    void drawsAtTheDevicesResolution_data();
    void drawsAtTheDevicesResolution();
};

void TestTrafficGraph::scalesToTheShownSeries_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<int>("tab");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("step");

    // Every row fits top = largest shown value × 226 / 221, rounded down, and top never goes below
    // the picture's 221 rows. For example, 1000 gives 1022, and 2,500,000 gives 2,556,561.
    QTest::newRow("all 0") << int(EngineLeft) << 0 << int(GraphTab::Both) << qint64(221)
                           << qint64(50);
    QTest::newRow("1000") << int(ChatRight) << 1000 << int(GraphTab::Engine) << qint64(1022)
                          << qint64(500);
    QTest::newRow("2,500,000") << int(DirectLeft) << 2'500'000 << int(GraphTab::Packet)
                               << qint64(2'556'561) << qint64(250'000);
    // The result exceeds the 32-bit range, which is why top and step are compared as qint64.
    QTest::newRow("the 32-bit limit does not wrap")
        << int(EngineRight) << 2'147'483'647 << int(GraphTab::Both) << qint64(2'196'069'249)
        << qint64(219'600'000);
    // The Packet tab does not draw OrbLeft, so its value leaves the scale at the default.
    QTest::newRow("a large value on a hidden tab's series")
        << int(OrbLeft) << 1'000'000 << int(GraphTab::Packet) << qint64(221) << qint64(50);
    QTest::newRow("negative values leave the floor")
        << int(BroadcastLeft) << -5000 << int(GraphTab::Both) << qint64(221) << qint64(50);
    // A value of 222, one above the picture, already lifts the top: 222 × 226 / 221 rounded down
    // is 227.
    QTest::newRow("just above the picture")
        << int(DirectRight) << 222 << int(GraphTab::Packet) << qint64(227) << qint64(50);
}

void TestTrafficGraph::scalesToTheShownSeries()
{
    QFETCH(int, series);
    QFETCH(qint32, value);
    QFETCH(int, tab);
    QFETCH(qint64, top);
    QFETCH(qint64, step);

    const GraphScale scale = ScaleOf(historyWith(series, value), GraphTab(tab));
    QCOMPARE(scale.top, top);
    QCOMPARE(scale.step, step);
}

void TestTrafficGraph::wrapsTheRingAfter180Samples()
{
    TrafficHistory history;
    // {i} sets only the first series, EngineLeft.
    for (int i = 1; i <= 180; ++i)
        history.AddMetricsSample({i});
    // The first sample went to position 1; the 180th overwrote position 0.
    QCOMPARE(history.HistoryIndex(), 0);
    QCOMPARE(history.valueAtPosition(EngineLeft, 1), 1);
    QCOMPARE(history.valueAtPosition(EngineLeft, 0), 180);
    // valueAt counts back from the newest sample, while valueAtPosition indexes the ring directly.
    // Age 179 is the oldest of 180 samples.
    QCOMPARE(history.valueAt(EngineLeft, 0), 180);
    QCOMPARE(history.valueAt(EngineLeft, 179), 1);
    // The 181st sample overwrites the oldest one, at position 1.
    history.AddMetricsSample({181});
    QCOMPARE(history.valueAtPosition(EngineLeft, 1), 181);
}

void TestTrafficGraph::movesTheVerticalGridWithTheRing_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<QList<int>>("columns");

    // Grid columns sit at multiples of 30, moved left by HistoryIndex mod 30. After 1 sample,
    // column 0 moves to -1 and falls off, leaving 29 to 149. Since 31 mod 30 is 1, index 31 gives
    // the same columns. Index 179 (29 mod 30) gives 1 to 151.
    QTest::newRow("HistoryIndex 0") << 0 << QList<int>{0, 30, 60, 90, 120, 150};
    QTest::newRow("HistoryIndex 1") << 1 << QList<int>{29, 59, 89, 119, 149};
    QTest::newRow("HistoryIndex 31") << 31 << QList<int>{29, 59, 89, 119, 149};
    QTest::newRow("HistoryIndex 179") << 179 << QList<int>{1, 31, 61, 91, 121, 151};
}

void TestTrafficGraph::movesTheVerticalGridWithTheRing()
{
    QFETCH(int, samples);
    QFETCH(QList<int>, columns);

    TrafficHistory history;
    for (int i = 0; i < samples; ++i)
        history.AddMetricsSample({});
    const QImage graph = DrawTrafficGraph(history, GraphTab::Packet);
    // The design size when no device pixel ratio is given.
    QCOMPARE(graph.size(), QSize(173, 221));
    // Row 1 lies above every label and horizontal line.
    QList<int> green;
    for (int x = 0; x < graph.width(); ++x) {
        if (graph.pixel(x, 1) == kGreen)
            green.append(x);
        else
            QCOMPARE(graph.pixel(x, 1), kBlack);
    }
    QCOMPARE(green, columns);
    // A grid line runs down to the row above the bottom one.
    QCOMPARE(graph.pixel(columns.last(), 219), kGreen);
}

void TestTrafficGraph::drawsACurveOnItsRow_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<qint32>("value");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("row");
    QTest::addColumn<QRgb>("colour");

    // The row is 220 − value × 221 / top. For example, 100 with top 221 lands on row 120, and 1000
    // with top 1022 lands on row 220 − 216 = 4. At 0 every series shares the bottom row, and the
    // white of EngineRight is what shows there.
    QTest::newRow("0 on the bottom row, white on top of the rest")
        << int(EngineRight) << 0 << int(GraphTab::Both) << 220 << qRgb(255, 255, 255);
    QTest::newRow("100 of 221") << int(ChatRight) << 100 << int(GraphTab::Engine) << 120
                                << qRgb(255, 255, 0);
    QTest::newRow("lime direct right")
        << int(BroadcastRight) << 50 << int(GraphTab::Packet) << 170 << qRgb(0, 255, 0);
    QTest::newRow("1000 of 1022") << int(DirectLeft) << 1000 << int(GraphTab::Packet)
                                  << 220 - (221 * 1000) / 1022 << qRgb(0, 0, 255);
}

void TestTrafficGraph::drawsACurveOnItsRow()
{
    QFETCH(int, series);
    QFETCH(qint32, value);
    QFETCH(int, tab);
    QFETCH(int, row);
    QFETCH(QRgb, colour);

    const QImage graph = DrawTrafficGraph(historyWith(series, value, 180), GraphTab(tab));
    // Away from the labels at the left, the curve is one flat line on its row.
    for (const int x : {60, 100, 171, 172})
        QCOMPARE(graph.pixel(x, row), colour);
    // The row above does not have the curve colour, because the curve is one pixel thick.
    QVERIFY(graph.pixel(100, row - 1) != colour);
}

void TestTrafficGraph::leavesTheEndPointOfALineOut_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("pixels");

    // The pixel count is the larger of |dx| and |dy|, because the end point is left out. For
    // example, (9,1) to (8,9) is steep over 8 rows, so it draws 8 pixels.
    QTest::newRow("horizontal") << QPoint(1, 5) << QPoint(8, 5) << 7;
    QTest::newRow("vertical") << QPoint(4, 9) << QPoint(4, 2) << 7;
    QTest::newRow("steep, one column to the left") << QPoint(9, 1) << QPoint(8, 9) << 8;
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(5, 5) << 5;
    QTest::newRow("a point") << QPoint(3, 3) << QPoint(3, 3) << 0;
}

void TestTrafficGraph::leavesTheEndPointOfALineOut()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, pixels);

    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(kBlack);
    DrawLineTo(image, from, to, kGreen);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) == kGreen;
    }
    QCOMPARE(drawn, pixels);
    // The end point stays background, and the start point is drawn whenever anything is drawn.
    QCOMPARE(image.pixel(to), kBlack);
    if (pixels > 0)
        QCOMPARE(image.pixel(from), kGreen);
}

void TestTrafficGraph::clipsALineToTheImage_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");

    // The ends lie far outside a 12 by 12 image. DrawLineTo must draw exactly the pixels that the
    // full walk puts inside it.
    QTest::newRow("steep, from far above") << QPoint(2, -50'000) << QPoint(9, 7);
    QTest::newRow("steep, down through the image") << QPoint(11, -3'000) << QPoint(0, 40'000);
    QTest::newRow("steep, upwards from far below") << QPoint(4, 90'000) << QPoint(5, 3);
    QTest::newRow("shallow, from far left") << QPoint(-70'000, 2) << QPoint(10, 9);
    QTest::newRow("shallow, leftwards past the image") << QPoint(30'000, 11) << QPoint(-20'000, 0);
    QTest::newRow("crossing a corner only") << QPoint(-5, 8) << QPoint(6, -3);
    QTest::newRow("wholly outside") << QPoint(-100, -100) << QPoint(-1, 5'000);
    QTest::newRow("one pixel column, far apart") << QPoint(7, 60'000) << QPoint(6, -60'000);
}

void TestTrafficGraph::clipsALineToTheImage()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);

    QImage image(12, 12, QImage::Format_RGB32);
    image.fill(kBlack);
    DrawLineTo(image, from, to, kGreen);
    QList<QPoint> expected = walkedLine(from, to, image.size());
    // Sorted into the order pixelsOf returns, so a plain list comparison checks the exact pixel
    // set.
    std::sort(expected.begin(), expected.end(),
              [](QPoint a, QPoint b) { return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x()); });
    QCOMPARE(pixelsOf(image, kGreen), expected);
}

void TestTrafficGraph::drawsFarPointsWithoutWalkingToThem()
{
    // Walked step by step, these lines would take billions of steps each.
    QImage image(12, 12, QImage::Format_RGB32);
    // Both lines are drawn 200 times over.
    for (int round = 0; round < 200; ++round) {
        image.fill(kBlack);
        DrawLineTo(image, QPoint(0, -2'000'000'000), QPoint(1, 2'000'000'000), kGreen);
        // The horizontal line spans 4,294,967,294 columns, more than a 32-bit int holds, and it
        // must still fill row 6 from edge to edge.
        DrawLineTo(image, QPoint(2'147'483'647, 6), QPoint(-2'147'483'647, 6), kGreen);
    }
    // The steep line moves to its second column halfway, on row 1.
    QCOMPARE(image.pixel(0, 0), kGreen);
    QCOMPARE(image.pixel(1, 0), kBlack);
    for (int y = 1; y < 12; ++y) {
        QCOMPARE(image.pixel(1, y), kGreen);
        // Column 0 is green only on row 6, where the horizontal line crosses it.
        QCOMPARE(image.pixel(0, y), y == 6 ? kGreen : kBlack);
    }
    for (int x = 0; x < 12; ++x)
        QCOMPARE(image.pixel(x, 6), kGreen);
}

void TestTrafficGraph::drawsCountersThatWrapToTheMinimum()
{
    // A counter that wrapped to the 32-bit minimum after 2 GiB, next to counters at zero.
    TrafficHistory history;
    for (int i = 0; i < TrafficHistory::kLength; ++i) {
        TrafficHistory::Sample sample{};
        // Every series alternates between 0 and the qint32 minimum over all 180 samples.
        sample.fill(i % 2 ? std::numeric_limits<qint32>::min() : 0);
        history.AddMetricsSample(sample);
    }
    QImage graph;
    for (int round = 0; round < 40; ++round)
        graph = DrawTrafficGraph(history, GraphTab::Both);
    // The scale stays at the picture's height; the white curve dives from the bottom row.
    QCOMPARE(ScaleOf(history, GraphTab::Both).top, qint64(221));
    QCOMPARE(graph.pixel(171, 220), qRgb(255, 255, 255));
}

void TestTrafficGraph::drawsAtTheDevicesResolution_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1.25") << 1.25;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void TestTrafficGraph::drawsAtTheDevicesResolution()
{
    QFETCH(qreal, ratio);

    const TrafficHistory history = historyWith(ChatRight, 100, 180);
    const QImage graph = DrawTrafficGraph(history, GraphTab::Engine, ratio);
    // The device size is the design size times the ratio, rounded. For example, at 1.25 the image
    // is 216 by 276.
    QCOMPARE(graph.size(), QSize(qRound(173 * ratio), qRound(221 * ratio)));
    QCOMPARE(graph.devicePixelRatio(), ratio);
    const QImage design = DrawTrafficGraph(history, GraphTab::Engine);
    // Away from the labels, no colour is smoothed into another: every device pixel has a colour
    // of the design, and each pixel of the design shows in the middle of its device pixels.
    QSet<QRgb> colours;
    for (int y = 0; y < design.height(); ++y) {
        for (int x = 40; x < design.width(); ++x)
            colours.insert(design.pixel(x, y));
    }
    for (int y = 0; y < graph.height(); ++y) {
        // The scan starts one device pixel past column 40 × ratio, so a device pixel that
        // straddles the label side is left out. For example, at 1.5 it starts at column 61.
        for (int x = int(40 * ratio) + 1; x < graph.width(); ++x) {
            if (!colours.contains(graph.pixel(x, y)))
                QFAIL(qPrintable(QStringLiteral("a blended colour at %1, %2").arg(x).arg(y)));
        }
    }
    for (const int y : {0, 119, 120, 121, 200, 220}) {
        for (const int x : {45, 60, 89, 100, 149, 171}) {
            // The device pixel under the centre of design pixel (x, y). For example, at 1.5,
            // design pixel (100, 120) maps to (150, 180).
            const QPoint middle(int((x + 0.5) * ratio), int((y + 0.5) * ratio));
            QVERIFY2(graph.pixel(middle) == design.pixel(x, y),
                     qPrintable(QStringLiteral("design pixel %1, %2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestTrafficGraph)
#include "tst_traffic_graph.moc"
