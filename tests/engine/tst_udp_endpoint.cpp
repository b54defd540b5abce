#include "fake_engine.h"
#include "udp_endpoint.h"

#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QNetworkInterface>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Sends numbered datagrams from a thread of its own, as fast as the kernel takes them but never
// more than `ahead` past what the endpoint's receiving thread has read. The burst goes at the
// endpoint's pace: a machine whose cores are busy elsewhere makes it slower, and cannot make the
// kernel's buffer overflow, so what is lost was lost by the endpoint. Ending it stops the sending.
class Burst {
public:
    Burst(quint16 port, int count, const std::atomic<int> &read, int ahead)
        : m_thread([this, port, count, &read, ahead] { send(port, count, read, ahead); })
    {}
    ~Burst()
    {
        m_stop = true;
        m_thread.join();
    }
    bool isSent() const { return m_sent; }
    // Waits for the whole burst to go out without running the event loop, as a busy window.
    bool waitUntilSent(int timeoutMs) const
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!m_sent && !deadline.hasExpired())
            QThread::msleep(1);
        return m_sent;
    }

private:
    void send(quint16 port, int count, const std::atomic<int> &read, int ahead)
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count && !m_stop; ++i) {
            while (i - read.load() >= ahead && !m_stop)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            const QByteArray datagram = "ZOL_CLIENT_CHAT;" + QByteArray::number(i) + ";";
            while (::sendto(fd, datagram.constData(), size_t(datagram.size()), 0,
                            reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0 &&
                   !m_stop) {
            }
        }
        ::close(fd);
        m_sent = !m_stop;
    }

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_sent{false};
    std::thread m_thread; // last: it starts once the rest is there
};

// The endpoint's own read, counting what it took from the kernel.
UdpEndpoint::ReceiveBatch countingInto(std::atomic<int> &read)
{
    return [&read](int socket, mmsghdr *headers, unsigned count) {
        const int got = ::recvmmsg(socket, headers, count, MSG_WAITFORONE, nullptr);
        if (got > 0)
            read += got;
        return got;
    };
}

} // namespace

class TestUdpEndpoint : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }
    void acceptsUpToTheBufferSize_data();
    void acceptsUpToTheBufferSize();
    void dropsSendersOffThisMachine();
    void sendsFromItsOwnSocket();
    void keepsEveryDatagramInOrderWhileBusy();
    void boundsWhatWaitsForTheWindow();
    void endsATurnAfterTheDatagramThatSpentItsTime();
    void goesOnReceivingAfterAReadFails_data();
    void goesOnReceivingAfterAReadFails();
};

void TestUdpEndpoint::acceptsUpToTheBufferSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("handled");

    QTest::newRow("8192 bytes") << 8192 << true;
    // Dropped, and told where someone looks: QT_LOGGING_RULES="tovrel.engine.endpoint=true".
    QTest::newRow("8193 bytes") << 8193 << false;
    QTest::newRow("empty") << 0 << true;
}

void TestUdpEndpoint::acceptsUpToTheBufferSize()
{
    QFETCH(int, size);
    QFETCH(bool, handled);

    QLoggingCategory::setFilterRules(QStringLiteral("tovrel.engine.endpoint=true"));
    if (!handled)
        QTest::ignoreMessage(QtDebugMsg, "dropped a datagram of more than 8192 bytes");
    QList<QByteArray> received;
    FakeEngine engine;
    UdpEndpoint endpoint(engine.address(), engine.port(),
                         [&](const QByteArray &datagram) { received.append(datagram); });
    QVERIFY(endpoint.isOpen());

    engine.sendTo(endpoint.localPort(), QByteArray(size, 'x'));
    engine.sendTo(endpoint.localPort(), "after");

    QTRY_VERIFY(received.contains("after"));
    QCOMPARE(received.size(), handled ? 2 : 1);
    if (handled)
        QCOMPARE(received.first().size(), size);
}

void TestUdpEndpoint::dropsSendersOffThisMachine()
{
    QHostAddress outside;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            outside = address;
    }
    if (outside.isNull())
        QSKIP("this machine has no address outside the loopback interface");
    QLoggingCategory::setFilterRules(QStringLiteral("tovrel.engine.endpoint=true"));
    QTest::ignoreMessage(
        QtDebugMsg,
        qPrintable(QStringLiteral("dropped a datagram from %1, which is not on this machine")
                       .arg(outside.toString())));

    QList<QByteArray> received;
    FakeEngine engine;
    UdpEndpoint endpoint(engine.address(), engine.port(),
                         [&](const QByteArray &datagram) { received.append(datagram); });
    QUdpSocket stranger;
    QVERIFY(stranger.bind(outside, 0));
    QVERIFY(stranger.writeDatagram("ZOL_CLIENT_DETACH;", QHostAddress(QHostAddress::LocalHost),
                                   endpoint.localPort()) > 0);
    engine.sendTo(endpoint.localPort(), "ZOL_CLIENT_ATTACH;");

    QTRY_COMPARE(received, QList<QByteArray>{"ZOL_CLIENT_ATTACH;"});
    QTest::qWait(50); // shows that the stranger's datagram does not come later
    QCOMPARE(received, QList<QByteArray>{"ZOL_CLIENT_ATTACH;"});
}

void TestUdpEndpoint::sendsFromItsOwnSocket()
{
    FakeEngine engine;
    UdpEndpoint endpoint(engine.address(), engine.port(), [](const QByteArray &) {});

    endpoint.send("ZOL_CLIENT_DISCOVER;");

    QVERIFY(engine.waitForReceived(1));
    QCOMPARE(engine.received(), QList<QByteArray>{"ZOL_CLIENT_DISCOVER;"});
    QCOMPARE(engine.lastSenderPort(), endpoint.localPort());
}

void TestUdpEndpoint::keepsEveryDatagramInOrderWhileBusy()
{
    constexpr int kBurst = 20000;
    // Well inside the receive buffer asked for below: 2 KiB for each, headers and all.
    constexpr int kAhead = 1000;
    QList<QByteArray> received;
    received.reserve(kBurst);
    std::atomic<int> read{0};
    FakeEngine engine;
    UdpEndpoint endpoint(
        engine.address(), engine.port(),
        [&](const QByteArray &datagram) { received.append(datagram); }, countingInto(read));
    // With the kernel's default cap on receive buffers (net.core.rmem_max, about 200 KiB) no
    // receiver, however plain, keeps every datagram of a full-speed burst when cores are scarce.
    if (endpoint.receiveBufferBytes() < 2 * 1024 * 1024)
        QSKIP(qPrintable(QStringLiteral("the system gives the socket only %1 bytes of receive "
                                        "buffer; raise net.core.rmem_max")
                             .arg(endpoint.receiveBufferBytes())));

    const Burst burst(endpoint.localPort(), kBurst, read, kAhead);
    QThread::msleep(300); // the GUI thread is busy while the burst arrives
    QVERIFY(burst.waitUntilSent(10000));

    QTRY_COMPARE_WITH_TIMEOUT(received.size(), kBurst, 10000);
    for (int i = 0; i < kBurst; ++i)
        QCOMPARE(received.at(i), "ZOL_CLIENT_CHAT;" + QByteArray::number(i) + ";");
}

void TestUdpEndpoint::endsATurnAfterTheDatagramThatSpentItsTime()
{
    constexpr int kBurst = 40;
    int handled = 0;
    int inThisTurn = 0;
    int mostInATurn = 0;
    bool loopRan = true;
    std::atomic<int> read{0};
    FakeEngine engine;
    QObject context;
    // A slow handler: each takes 10 ms, so the second one spends the turn's time.
    UdpEndpoint endpoint(
        engine.address(), engine.port(),
        [&](const QByteArray &) {
            inThisTurn = loopRan ? 1 : inThisTurn + 1;
            mostInATurn = std::max(mostInATurn, inThisTurn);
            loopRan = false;
            // Runs before the next turn of handling: the window had its turn in between.
            QMetaObject::invokeMethod(
                &context, [&] { loopRan = true; }, Qt::QueuedConnection);
            QThread::msleep(10);
            ++handled;
        },
        countingInto(read));
    const Burst burst(endpoint.localPort(), kBurst, read, kBurst);
    // All of them wait before the first is handled.
    QVERIFY(burst.waitUntilSent(10000));
    QTRY_COMPARE_WITH_TIMEOUT(read.load(), kBurst, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(handled, kBurst, 10000);
    QCOMPARE(mostInATurn, 2);
}

void TestUdpEndpoint::boundsWhatWaitsForTheWindow()
{
    constexpr int kBurst = 3000;
    // Well inside the receive buffer asked for below, and more than the queue's bound: while the
    // window is busy the kernel holds what the queue has no room for.
    constexpr int kAhead = 500;
    QList<QByteArray> received;
    std::atomic<int> read{0};
    FakeEngine engine;
    UdpEndpoint endpoint(engine.address(), engine.port(),
                         [&](const QByteArray &datagram) { received.append(datagram); },
                         countingInto(read), {.datagrams = 200, .bytes = 1024 * 1024});
    if (endpoint.receiveBufferBytes() < 1024 * 1024)
        QSKIP("the system gives the socket too small a receive buffer for this burst");

    const Burst burst(endpoint.localPort(), kBurst, read, kAhead);
    // The window is busy: the queue fills up to its bound, and the kernel holds the rest.
    QDeadlineTimer busy(10000);
    while (read.load() < 200 && !busy.hasExpired())
        QThread::msleep(1);
    QThread::msleep(300); // shows that nothing more is read while the queue has no room
    QCOMPARE(read.load(), 200);
    QCOMPARE(endpoint.peakQueued(), 200);
    // The sender waits on the window now: it goes on as the window takes the queue.
    QTRY_VERIFY_WITH_TIMEOUT(burst.isSent(), 10000);
    QVERIFY2(endpoint.peakQueued() <= 200, qPrintable(QString::number(endpoint.peakQueued())));

    // The kernel held the rest: nothing is lost and the order stands.
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), kBurst, 10000);
    for (int i = 0; i < kBurst; ++i)
        QCOMPARE(received.at(i), "ZOL_CLIENT_CHAT;" + QByteArray::number(i) + ";");
}

void TestUdpEndpoint::goesOnReceivingAfterAReadFails_data()
{
    QTest::addColumn<int>("error");

    QTest::newRow("EIO") << EIO;
    QTest::newRow("ENOMEM") << ENOMEM;
    QTest::newRow("EHOSTUNREACH") << EHOSTUNREACH;
}

void TestUdpEndpoint::goesOnReceivingAfterAReadFails()
{
    QFETCH(int, error);

    std::atomic<int> failuresLeft{2};
    const auto failingTwice = [&](int socket, mmsghdr *headers, unsigned count) {
        if (failuresLeft.fetch_sub(1) > 0) {
            errno = error;
            return -1;
        }
        return ::recvmmsg(socket, headers, count, MSG_WAITFORONE, nullptr);
    };
    QList<QByteArray> received;
    FakeEngine engine;
    UdpEndpoint endpoint(
        engine.address(), engine.port(),
        [&](const QByteArray &datagram) { received.append(datagram); }, failingTwice);

    QTRY_VERIFY(failuresLeft.load() <= 0);
    engine.sendTo(endpoint.localPort(), "ZOL_CLIENT_ATTACH;");

    QTRY_COMPARE(received, QList<QByteArray>{"ZOL_CLIENT_ATTACH;"});
}

QTEST_GUILESS_MAIN(TestUdpEndpoint)
#include "tst_udp_endpoint.moc"
