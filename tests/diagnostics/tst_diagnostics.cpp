/*
 * Checks the Diagnostics subsystem through a SubsystemFixture: receive() feeds it datagrams, and
 * sent() and sender.sent show what it sent back. A METRICS datagram fills labelled value fields on
 * the form and adds its ten counter fields as one sample to the traffic history. A LOCAL_DEVICE
 * datagram adds a row to a device list unless that exact address is already listed. Two tests run
 * with the form fetched both before and after the data arrives. A timer on the form requests
 * metrics only while the window is shown and the engine is attached.
 */
#include "diagnostics.h"
#include "diagnostics_form.h"
#include "subsystem_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A METRICS message whose field n holds "f<n>", with the given counter fields.
QByteArray metrics(const QMap<int, QByteArray> &counters)
{
    // Every field, the 22nd included, ends in ';'. For example, counters {10: "10"} give
    // "...;f9;10;f11;...;f22;".
    QByteArray datagram = "ZOL_CLIENT_METRICS;";
    for (int field = 1; field <= 22; ++field)
        datagram += counters.value(field, "f" + QByteArray::number(field)) + ';';
    return datagram;
}

// Fields 10 to 15 and 18 to 21 each hold their own field number, so a test can see which field
// reached which place. Fields 16 and 17 keep their "f" text.
const QMap<int, QByteArray> kCounters = {{10, "10"}, {11, "11"}, {12, "12"}, {13, "13"},
                                         {14, "14"}, {15, "15"}, {18, "18"}, {19, "19"},
                                         {20, "20"}, {21, "21"}};

// The fixture is declared first, so it is constructed before diagnostics takes pointers to its
// parts. The constructor body then plugs in the finished Diagnostics.
struct DiagnosticsRoom {
    DiagnosticsRoom() { fixture.plugIn(diagnostics); }

    TDiagnosticsForm &form() { return diagnostics.diagnosticsForm(); }
    // Reads the current text of the form's value label with the given object name.
    QString text(const char *name) { return form().valueText(name)->text(); }

    SubsystemFixture fixture;
    Diagnostics diagnostics{{
        .sender = &fixture.sender,
        .engine = &fixture,
        .guard = &fixture.guard,
    }};
};

} // namespace

class TestDiagnostics : public QObject {
    Q_OBJECT

private slots:
    void showsEveryFieldInItsPlace_data();
    void showsEveryFieldInItsPlace();
    void takesTheCountersIntoTheirSeries();
    void stopsAtACounterThatIsNoNumber_data();
    void stopsAtACounterThatIsNoNumber();
    void asksOnlyWhileShownAndAttached();
    void listsEachDeviceOnce_data();
    void listsEachDeviceOnce();
    void startsOnThePacketTab();
};

// One row per value label, named after it. The expected text is "f<n>" for a text field and the
// counter's own number for a numeric one. No label shows field 16.
void TestDiagnostics::showsEveryFieldInItsPlace_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("text");

    const QList<std::pair<const char *, const char *>> places = {
        {"OrbNameStaticText", "f1"},       {"ReachableStaticText", "f2"},
        {"MyIPStaticText", "f3"},          {"MyPortStaticText", "f4"},
        {"EngineVersionStaticText", "f5"}, {"EnginePlatformStaticText", "f6"},
        {"EngineAuthorStaticText", "f7"},  {"AdapterStaticText", "f8"},
        {"LockedStaticText", "f9"},        {"EngineUpStaticText", "10"},
        {"EngineDownStaticText", "11"},    {"ChatUpStaticText", "12"},
        {"ChatDownStaticText", "13"},      {"OrbUpStaticText", "14"},
        {"OrbDownStaticText", "15"},       {"MacCacheStaticText", "f17"},
        {"BroadcastDownStaticText", "18"}, {"BroadcastUpStaticText", "19"},
        {"DirectDownStaticText", "20"},    {"DirectUpStaticText", "21"},
        {"SSIDStaticText", "f22"},
    };
    for (const auto &[component, text] : places)
        QTest::newRow(component) << QString::fromLatin1(component) << QString::fromLatin1(text);
}

void TestDiagnostics::showsEveryFieldInItsPlace()
{
    QFETCH(QString, component);
    QFETCH(QString, text);

    DiagnosticsRoom room;
    room.fixture.receive(metrics(kCounters));
    QCOMPARE(room.text(component.toLatin1().constData()), text);
    QVERIFY(!room.form().isVisible()); // updated whether or not it shows
}

void TestDiagnostics::takesTheCountersIntoTheirSeries()
{
    DiagnosticsRoom room;
    room.fixture.receive(metrics(kCounters));
    const TrafficHistory &history = room.diagnostics.trafficHistory();
    // One recorded sample moves the ring position from 0 to 1.
    QCOMPARE(history.HistoryIndex(), 1);
    // Broadcast and direct come right column first: field 19 is series 6, field 18 series 7.
    const QList<qint32> expected = {10, 11, 12, 13, 14, 15, 19, 18, 21, 20};
    // valueAt(series, 0) reads the newest sample.
    for (int series = 0; series < kTrafficSeriesCount; ++series)
        QCOMPARE(history.valueAt(series, 0), expected[series]);
}

// The window is built the first time it is needed: what came before shows in it all the same.
void TestDiagnostics::stopsAtACounterThatIsNoNumber_data()
{
    QTest::addColumn<bool>("windowBuiltFirst");
    QTest::newRow("window built before") << true;
    QTest::newRow("window built after") << false;
}

void TestDiagnostics::stopsAtACounterThatIsNoNumber()
{
    QFETCH(bool, windowBuiltFirst);
    DiagnosticsRoom room;
    if (windowBuiltFirst)
        room.form();
    room.fixture.receive(metrics(kCounters));
    QMap<int, QByteArray> broken = kCounters;
    broken[1] = "new orb";
    broken[22] = "new ssid";
    // An empty counter is not a number, and it halts this datagram's processing at field 21.
    broken[21] = "";
    room.fixture.receive(metrics(broken));

    QCOMPARE(room.text("OrbNameStaticText"), QStringLiteral("new orb")); // set before the sample
    QCOMPARE(room.text("SSIDStaticText"), QStringLiteral("f22"));        // kept: after it
    QCOMPARE(room.text("DirectUpStaticText"), QStringLiteral("21"));
    // The broken datagram adds no sample, even though nine of its ten counters are numbers.
    QCOMPARE(room.diagnostics.trafficHistory().HistoryIndex(), 1);
}

void TestDiagnostics::asksOnlyWhileShownAndAttached()
{
    DiagnosticsRoom room;
    TDiagnosticsForm &form = room.form();
    QVERIFY(!form.metricsTimer->isActive());
    // Polls once a second. The timer stays idle until the window is shown.
    QCOMPARE(form.metricsTimer->interval(), 1000);

    // Shown through the action, as a menu entry would show it.
    room.fixture.actions.execute(ActionId::ShowDiagnosticsFrom);
    QVERIFY(form.isVisible());
    QVERIFY(form.metricsTimer->isActive());
    QVERIFY(!form.GraphImage->pixmap().isNull());    // drawn at once
    QCOMPARE(room.fixture.sent(), QByteArrayList{}); // the first request one interval later

    form.metricsTimer->setInterval(5); // a second is long for a test
    QTRY_VERIFY(!room.fixture.sender.sent.isEmpty());
    for (const QByteArray &command : room.fixture.sent())
        QCOMPARE(command, QByteArray("ZOL_CLIENT_GET_METRICS;"));
    // The check at the end relies on sent() returning only what was sent since its previous call.
    room.fixture.engineAttached = false;
    QTest::qWait(30); // several intervals: shows that none of them asks while detached
    QCOMPARE(room.fixture.sent(), QByteArrayList{});

    // Closing stops the timer, so a hidden window sends no requests.
    form.closeButton->click();
    QVERIFY(!form.isVisible());
    QVERIFY(!form.metricsTimer->isActive());
}

void TestDiagnostics::listsEachDeviceOnce_data()
{
    QTest::addColumn<bool>("windowBuiltFirst");
    QTest::newRow("window built before") << true;
    QTest::newRow("window built after") << false;
}

void TestDiagnostics::listsEachDeviceOnce()
{
    QFETCH(bool, windowBuiltFirst);
    DiagnosticsRoom room;
    if (windowBuiltFirst)
        room.form();
    // Of the four reports, the exact duplicate is dropped. An address that differs only in letter
    // case, or a longer one, counts as another device. Rows keep arrival order.
    for (const QByteArray device : {"00:1a:2b", "00:1A:2B", "00:1a:2b", "00:1a:2b:3c"})
        room.fixture.receive("ZOL_CLIENT_LOCAL_DEVICE;" + device + ";");
    QTreeWidget *list = room.form().MacAddressListView;
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows.append(list->topLevelItem(i)->text(0));
    QCOMPARE(rows, (QStringList{"00:1a:2b", "00:1A:2B", "00:1a:2b:3c"}));
    // Device reports never show the window.
    QVERIFY(!room.form().isVisible());
}

void TestDiagnostics::startsOnThePacketTab()
{
    DiagnosticsRoom room;
    QTabBar *tabs = room.form().GraphTabSet;
    // Three tabs, the first labelled Both, with Packet selected at the start.
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Both"));
    QCOMPARE(room.form().graphTab(), GraphTab::Packet);
    // A large engine value shows only once the tab shows the engine's curves.
    room.fixture.receive(metrics({{10, "100000"},
                                  {11, "0"},
                                  {12, "0"},
                                  {13, "0"},
                                  {14, "0"},
                                  {15, "0"},
                                  {18, "0"},
                                  {19, "0"},
                                  {20, "0"},
                                  {21, "0"}}));
    // Field 10 belongs to the engine series, which the Packet tab does not draw. The Packet image
    // must match a fresh drawing of the same history, so the large value does not affect it.
    const QImage packet = room.form().GraphImage->pixmap().toImage();
    // Changing the tab redraws the image immediately, with no new data.
    tabs->setCurrentIndex(int(GraphTab::Engine));
    const QImage engine = room.form().GraphImage->pixmap().toImage();
    QCOMPARE(packet, DrawTrafficGraph(room.diagnostics.trafficHistory(), GraphTab::Packet)
                         .convertToFormat(packet.format()));
    // On the Engine tab the 100000 counts, so the picture changes.
    QVERIFY(engine != packet);
}

QTEST_MAIN(TestDiagnostics)
#include "tst_diagnostics.moc"
