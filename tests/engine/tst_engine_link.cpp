/*
 * Drives an EngineLink against a FakeEngine on UDP and checks the commands it sends, the signals
 * it gives and whether it counts as attached. Datagrams from the engine come in one of two ways.
 * receive() hands them straight to the dispatcher and handles them at once, while sendTo() sends
 * them over the socket and needs the event loop. init() gives each test a new engine, link and
 * WindowStandIn, and sentSoFar() ends each look at the engine with a marker command so only what
 * was sent before it counts. The last test checks the socket-table parser behind
 * UdpSocketsBoundOn.
 */
#include "commands.h"
#include "engine_link.h"
#include "engine_port_table.h"
#include "fake_engine.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

// Stands in for the parts of the window that react to the link: records what the link tells,
// in order, with how many commands had gone out by then.
class WindowStandIn {
public:
    WindowStandIn(EngineLink &link, FakeEngine &engine)
    {
        // record(step) returns a slot that logs the step with how many commands the engine had
        // received when the signal came. That count is how the order of signals against sent
        // commands is checked.
        const auto record = [this, &engine](const char *step) {
            return [this, &engine, step] {
                steps.append(QStringLiteral("%1 after %2 sent")
                                 .arg(QLatin1String(step))
                                 .arg(engine.received().size()));
            };
        };
        QObject::connect(&link, &EngineLink::attached, record("attached"));
        QObject::connect(&link, &EngineLink::detached, record("detached"));
        QObject::connect(&link, &EngineLink::stateRequested, record("state requested"));
        // Only counts the question: nothing here answers it, so any answer comes from the test
        // itself.
        QObject::connect(&link, &EngineLink::engineInUse, [this] { ++questions; });
    }

    QStringList steps;
    int questions = 0;
};

} // namespace

class TestEngineLink : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void followsTheStateTable_data();
    void followsTheStateTable();
    void attachRunsItsStepsInOrder();
    void tellsEveryEngineInUse();
    void keepsHandlingWhileAQuestionIsOpen();
    void runsTheHookForEveryDatagramBeforeItsHandler();
    void noticesAnEngineThatStops_data();
    void noticesAnEngineThatStops();
    void givesUpNoEngineBeforeAnAttach();
    void readsTheSocketTable();

private:
    // Hands the datagram to the dispatcher directly, skipping the socket.
    void receive(const QByteArray &datagram) { m_link->dispatcher().IdUDPServer1UDPRead(datagram); }
    void attach();
    // What the link has sent so far, once its event loop ran dry.
    QByteArrayList sentSoFar();

    std::unique_ptr<FakeEngine> m_engine;
    std::unique_ptr<EngineLink> m_link;
    std::unique_ptr<WindowStandIn> m_window;
};

void TestEngineLink::init()
{
    m_engine = std::make_unique<FakeEngine>();
    m_link = std::make_unique<EngineLink>(EngineAddress{m_engine->address(), m_engine->port()});
    m_window = std::make_unique<WindowStandIn>(*m_link, *m_engine);
}

void TestEngineLink::cleanup()
{
    m_window.reset();
    m_link.reset();
    m_engine.reset();
}

// Posted events run first so whatever the link queued goes out before the marker. The engine's
// list is then cut at the marker, so the marker itself is never in the result.
QByteArrayList TestEngineLink::sentSoFar()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    static const QByteArray kMarker("TOVREL_TEST_MARKER;");
    m_link->SendCommand(kMarker);
    return m_engine->receivedBefore(kMarker);
}

// Puts the link in the attached state through an ATTACH datagram and checks its answer, CAPS then
// GETSTATE. It then clears both records so a row sees only what its own event caused.
void TestEngineLink::attach()
{
    receive(Command::Attach());
    QCOMPARE(sentSoFar(), (QByteArrayList{Command::Caps(), Command::GetState()}));
    m_engine->clear();
    m_window->steps.clear();
}

// Each row gives the state before, the event, the commands that event must send and the state
// after. The state follows only the engine's ATTACH and DETACH. Closing while attached sends
// DETACH yet stays attached, ATTACH answers with CAPS and GETSTATE even when already attached, and
// showing twice still sends only one DISCOVER.
void TestEngineLink::followsTheStateTable_data()
{
    QTest::addColumn<bool>("startAttached");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QByteArrayList>("sent");
    QTest::addColumn<bool>("endAttached");

    const QByteArray discover = Command::Discover();
    const QByteArray attach = Command::Attach();
    const QByteArrayList attachAnswer{Command::Caps(), Command::GetState()};

    QTest::newRow("first show") << false << "first show" << QByteArrayList{discover} << false;
    QTest::newRow("second show") << false << "second show" << QByteArrayList{discover} << false;
    QTest::newRow("search engine") << false << "search" << QByteArrayList{discover} << false;
    QTest::newRow("engine here, detached")
        << false << "ENGINE_HERE" << QByteArrayList{attach} << false;
    QTest::newRow("engine here, attached")
        << true << "ENGINE_HERE" << QByteArrayList{attach} << true;
    QTest::newRow("in use, yes") << false << "ENGINE_IN_USE yes"
                                 << QByteArrayList{Command::TakeOver()} << false;
    QTest::newRow("in use, no") << false << "ENGINE_IN_USE no" << QByteArrayList{} << false;
    QTest::newRow("attach, detached") << false << "ATTACH" << attachAnswer << true;
    QTest::newRow("attach, attached") << true << "ATTACH" << attachAnswer << true;
    QTest::newRow("detach, attached") << true << "DETACH" << QByteArrayList{} << false;
    QTest::newRow("detach, detached") << false << "DETACH" << QByteArrayList{} << false;
    QTest::newRow("close, attached")
        << true << "close" << QByteArrayList{Command::Detach()} << true;
    QTest::newRow("close, detached") << false << "close" << QByteArrayList{} << false;
}

void TestEngineLink::followsTheStateTable()
{
    QFETCH(bool, startAttached);
    QFETCH(QString, event);
    QFETCH(QByteArrayList, sent);
    QFETCH(bool, endAttached);

    if (startAttached)
        attach();

    // Events in lower case are calls on the link. The upper-case ones fall to the last branch and
    // arrive as ZOL_CLIENT_<event>; datagrams.
    if (event == u"first show") {
        m_link->searchAtStart();
    } else if (event == u"second show") {
        m_link->searchAtStart();
        m_link->searchAtStart();
    } else if (event == u"search") {
        m_link->SearchEngine();
    } else if (event.startsWith(u"ENGINE_IN_USE")) {
        receive("ZOL_CLIENT_ENGINE_IN_USE;");
        // The question reaches the window once before any answer is given; the "no" row then sends
        // nothing.
        QCOMPARE(m_window->questions, 1);
        if (event.endsWith(u"yes"))
            m_link->TakeOver();
    } else if (event == u"close") {
        m_link->letGo();
    } else {
        receive("ZOL_CLIENT_" + event.toLatin1() + ";");
    }

    QCOMPARE(sentSoFar(), sent);
    QCOMPARE(m_link->EngineAttached(), endAttached);
    // Both DETACH rows expect one detached signal with nothing sent, so the link tells it even
    // when it was already detached.
    if (event == u"DETACH")
        QCOMPARE(m_window->steps, QStringList{"detached after 0 sent"});
}

void TestEngineLink::attachRunsItsStepsInOrder()
{
    // No trailing separator: the bare name is enough to attach.
    receive("ZOL_CLIENT_ATTACH");

    // Those who react to the attach (the status icon, the session) come before CAPS and
    // GETSTATE, those who react to the request for the state (the contact list) after them.
    QCOMPARE(m_window->steps,
             (QStringList{"attached after 0 sent", "state requested after 2 sent"}));
    QCOMPARE(sentSoFar(), (QByteArrayList{Command::Caps(), Command::GetState()}));
}

// Every ENGINE_IN_USE asks again, and asking sends nothing by itself.
void TestEngineLink::tellsEveryEngineInUse()
{
    receive("ZOL_CLIENT_ENGINE_IN_USE;");
    receive("ZOL_CLIENT_ENGINE_IN_USE;");
    QCOMPARE(m_window->questions, 2);
    QCOMPARE(sentSoFar(), QByteArrayList{});
}

// The question stays open for the whole test, yet all 499 STATUS datagrams behind it on the socket
// are handled, in the order sent, and the question is asked only once.
void TestEngineLink::keepsHandlingWhileAQuestionIsOpen()
{
    QByteArrayList handled;
    m_link->dispatcher().registerHandler(
        MessageKind::Status, [&](FieldReader reader) { handled.append(NextField(reader)); });
    const quint16 port = m_link->endpoint().localPort();

    m_engine->sendTo(port, "ZOL_CLIENT_STATUS;1;");
    m_engine->sendTo(port, "ZOL_CLIENT_ENGINE_IN_USE;");
    for (int i = 2; i <= 500; ++i)
        m_engine->sendTo(port, "ZOL_CLIENT_STATUS;" + QByteArray::number(i) + ";");

    QTRY_COMPARE(handled.size(), 500);
    QCOMPARE(m_window->questions, 1);
    for (int i = 0; i < handled.size(); ++i)
        QCOMPARE(handled.at(i), QByteArray::number(i + 1));
}

void TestEngineLink::runsTheHookForEveryDatagramBeforeItsHandler()
{
    QStringList seen;
    // The hook reads the state when it runs, which shows whether it ran before or after the
    // datagram's handler.
    m_link->setDatagramHook([this, &seen] {
        seen.append(m_link->EngineAttached() ? QStringLiteral("attached")
                                             : QStringLiteral("detached"));
    });
    // Even datagrams the dispatcher cannot route run the hook.
    receive("nonsense");
    receive("ZOL_CLIENT_UNKNOWN;");
    receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(seen.size(), 3);

    // The ATTACH datagram itself runs the hook before it is handled.
    receive("ZOL_CLIENT_ATTACH;");
    QCOMPARE(seen.size(), 4);
    QCOMPARE(seen.last(), QStringLiteral("detached"));
    receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(seen.last(), QStringLiteral("attached"));

    // And so do the datagrams that come through the socket.
    m_engine->sendTo(m_link->endpoint().localPort(), "ZOL_CLIENT_STATUS;y;");
    // Six in all: the three unroutable or plain ones, the ATTACH, the STATUS after it and this one
    // from the socket.
    QTRY_COMPARE(seen.size(), 6);
}

// In the idle row the link has to find out from the socket table. In the other row, the command
// sent into the closed port has to bring back a port unreachable.
void TestEngineLink::noticesAnEngineThatStops_data()
{
    QTest::addColumn<bool>("commandAfterStop");
    QTest::newRow("idle: the socket table") << false;
    QTest::newRow("a command: port unreachable") << true;
}

void TestEngineLink::noticesAnEngineThatStops()
{
    QFETCH(bool, commandAfterStop);
    // The idle row needs a readable socket table, and UdpSocketsBoundOn gives an empty optional
    // when it cannot be read.
    if (!commandAfterStop && !UdpSocketsBoundOn(kEnginePort))
        QSKIP("the kernel's socket tables (/proc/net/udp) cannot be read here");
    // An engine and a link of their own: this engine goes away.
    auto engine = std::make_unique<FakeEngine>();
    const quint16 port = engine->port();
    EngineLink link(EngineAddress{engine->address(), port});
    int lost = 0;
    int detached = 0;
    connect(&link, &EngineLink::engineLost, this, [&lost] { ++lost; });
    connect(&link, &EngineLink::detached, this, [&detached] { ++detached; });
    // Attached by a direct ATTACH; the marker check shows the answer reached the engine before the
    // engine is cleared.
    link.dispatcher().IdUDPServer1UDPRead(Command::Attach());
    static const QByteArray kMarker("TOVREL_TEST_MARKER;");
    link.SendCommand(kMarker);
    QVERIFY(!engine->receivedBefore(kMarker).isEmpty());
    engine->clear();
    if (!commandAfterStop) {
        // A live engine hears nothing from the watch.
        QTest::qWait(2300);
        QCOMPARE(engine->received(), QByteArrayList{});
        QVERIFY(link.EngineAttached());
    }

    // Destroying the engine closes its port, and the timer measures from this point.
    engine.reset();
    QElapsedTimer sinceStop;
    sinceStop.start();
    if (commandAfterStop)
        link.SendCommand(Command::Chat(QStringLiteral("into the void")));
    QTRY_VERIFY_WITH_TIMEOUT(!link.EngineAttached(), 3000);
    if (commandAfterStop)
        QVERIFY2(sinceStop.elapsed() < 1000, "the port unreachable was not read");
    // One stop gives engineLost and detached exactly once each.
    QCOMPARE(lost, 1);
    QCOMPARE(detached, 1);

    // It looks for the engine again, every two seconds, and attaches as usual when it answers.
    FakeEngine restarted(port);
    QCOMPARE(restarted.port(), port);
    // A new engine on the same port must hear DISCOVER within 2500 ms, longer than the two-second
    // search period.
    QVERIFY(restarted.waitForReceived(1, std::chrono::milliseconds(2500)));
    QCOMPARE(restarted.received().first(), Command::Discover());
    restarted.sendTo(link.endpoint().localPort(), "ZOL_CLIENT_ENGINE_HERE;");
    QVERIFY(restarted.waitForReceived(2));
    // The engine answers as in the state table: ENGINE_HERE brings ATTACH, and the ATTACH datagram
    // makes the link attached.
    QCOMPARE(restarted.received().at(1), Command::Attach());
    restarted.sendTo(link.endpoint().localPort(), "ZOL_CLIENT_ATTACH;");
    QTRY_VERIFY(link.EngineAttached());
    if (commandAfterStop) {
        link.SendCommand(kMarker);
        QVERIFY(!restarted.receivedBefore(kMarker).isEmpty());
        restarted.clear();
        QTest::qWait(2300); // no more DISCOVER once attached
        QCOMPARE(restarted.received(), QByteArrayList{});
    }
    // Attaching again does not raise engineLost a second time.
    QCOMPARE(lost, 1);
}

// The link never attached, so losing the engine goes untold and the search does not repeat:
// neither signal comes, and a later engine on that port hears nothing.
void TestEngineLink::givesUpNoEngineBeforeAnAttach()
{
    auto engine = std::make_unique<FakeEngine>();
    const quint16 port = engine->port();
    EngineLink link(EngineAddress{engine->address(), port});
    int told = 0;
    connect(&link, &EngineLink::engineLost, this, [&told] { ++told; });
    connect(&link, &EngineLink::detached, this, [&told] { ++told; });
    engine.reset();
    link.searchAtStart(); // DISCOVER into a closed port, as at a start with no engine
    QTest::qWait(300);
    QCOMPARE(told, 0);
    // And nothing is sent again by itself: the start stays as it was.
    FakeEngine later(port);
    QTest::qWait(2300); // longer than the search's period: shows that nothing comes
    QCOMPARE(later.received(), QByteArrayList{});
}

void TestEngineLink::readsTheSocketTable()
{
    // Rows follow the kernel's /proc/net/udp layout, and only the local address column counts,
    // with each expectation naming one inode or none.
    const QByteArray table =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  "
        "timeout inode ref pointer drops\n"
        "  12: 0100007F:86DA 00000000:0000 07 00000000:00000000 00:00000000 00000000  1000 "
        "       0 41234 2 0000000000000000 0\n"
        "  13: 00000000:86DB 00000000:0000 07 00000000:00000000 00:00000000 00000000  1000 "
        "       0 41235 2 0000000000000000 0\n"
        "  14: 0100007F:1F90 0100007F:86DA 01 00000000:00000000 00:00000000 00000000  1000 "
        "       0 41236 2 0000000000000000 0\n";
    QCOMPARE(SocketsBoundInTable(table, 34522), QList<quint64>{41234});
    QCOMPARE(SocketsBoundInTable(table, 34523), QList<quint64>{41235});
    // The remote end of a socket is not a socket bound there.
    QCOMPARE(SocketsBoundInTable(table, 8080).size(), 1);
    QCOMPARE(SocketsBoundInTable(table, 1), QList<quint64>{});
    // A table that does not parse gives no sockets rather than failing.
    QCOMPARE(SocketsBoundInTable("garbage\n: :\n", 34522), QList<quint64>{});

    // This process's own sockets are there.
    FakeEngine engine;
    // A live FakeEngine's socket must appear exactly once in this process's table.
    const std::optional<QList<quint64>> bound = UdpSocketsBoundOn(engine.port());
    QVERIFY(bound);
    QCOMPARE(bound->size(), 1);
}

// No widgets are needed, but the socket tests rely on the event loop this main provides.
QTEST_GUILESS_MAIN(TestEngineLink)
#include "tst_engine_link.moc"
