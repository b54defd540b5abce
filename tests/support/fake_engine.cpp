/*
 * Plays the engine's end of a loopback UDP link for tests. The socket's readyRead and every wait
 * pull pending datagrams into one list through drain, which also notes the sender's port. Waits
 * spin the event loop with QTest::qWaitFor and drain on each poll, so they count datagrams even
 * before readyRead has been delivered.
 */
#include "fake_engine.h"

#include <QNetworkDatagram>
#include <QTest>

FakeEngine::FakeEngine(quint16 port)
{
    m_socket.bind(QHostAddress(QHostAddress::LocalHost), port);
    QObject::connect(&m_socket, &QUdpSocket::readyRead, &m_socket, [this] { drain(); });
}

void FakeEngine::drain()
{
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        // Overwritten for each datagram, so it holds the port of the latest one drained.
        m_lastSenderPort = quint16(datagram.senderPort());
        m_received.append(datagram.data());
    }
}

void FakeEngine::sendTo(quint16 frontEndPort, const QByteArray &datagram)
{
    m_socket.writeDatagram(datagram, QHostAddress(QHostAddress::LocalHost), frontEndPort);
}

bool FakeEngine::waitForReceived(qsizetype count, std::chrono::milliseconds timeout)
{
    return QTest::qWaitFor(
        [&] {
            drain();
            return m_received.size() >= count;
        },
        int(timeout.count()));
}

QList<QByteArray> FakeEngine::receivedBefore(const QByteArray &marker,
                                             std::chrono::milliseconds timeout)
{
    const bool arrived = QTest::qWaitFor(
        [&] {
            drain();
            return m_received.contains(marker);
        },
        int(timeout.count()));
    if (!arrived)
        return {};
    // For [a, b, M, c], at is 2: M is removed and [a, b] is returned, while c stays in m_received
    // for the caller to clear or read.
    const qsizetype at = m_received.indexOf(marker);
    m_received.removeAt(at);
    return m_received.first(at);
}

QList<QByteArray> FakeEngine::received()
{
    drain();
    return m_received;
}
