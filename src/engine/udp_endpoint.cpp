#include "udp_endpoint.h"

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cstring>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The kernel holds what arrives while the receiving thread is not scheduled; make that room
// large. Forcing past the system limit works only with privileges, so fall back to asking.
constexpr int kReceiveBufferBytes = 8 * 1024 * 1024;
constexpr int kDatagramsPerRead = 64;
// How long one event-loop turn may spend in handlers before the window gets to paint.
// It is looked at after every datagram (a read of the monotonic clock costs tens of
// nanoseconds), so a slow handler overruns it by its own time only.
constexpr qint64 kTurnBudgetMs = 12;
constexpr int kBurstPollMs = 1;
constexpr std::chrono::milliseconds kPauseAfterError(10);

bool isLoopback(const sockaddr_in &address)
{
    return address.sin_family == AF_INET && (ntohl(address.sin_addr.s_addr) >> 24) == 127;
}

// Off unless asked for (QT_LOGGING_RULES="tovrel.engine.endpoint=true"), as the dispatcher's.
Q_LOGGING_CATEGORY(lcEndpoint, "tovrel.engine.endpoint", QtInfoMsg)

void logDropped(bool truncated, const sockaddr_in &sender)
{
    if (!lcEndpoint().isDebugEnabled())
        return;
    if (truncated) {
        qCDebug(lcEndpoint, "dropped a datagram of more than %d bytes",
                int(UdpEndpoint::kMaxDatagramSize));
        return;
    }
    char address[INET_ADDRSTRLEN] = "?";
    inet_ntop(AF_INET, &sender.sin_addr, address, sizeof address);
    qCDebug(lcEndpoint, "dropped a datagram from %s, which is not on this machine", address);
}

} // namespace

UdpEndpoint::UdpEndpoint(const QHostAddress &peer, quint16 peerPort, DatagramSink sink,
                         ReceiveBatch receiveBatch, QueueLimits limits, QObject *parent)
    : QObject(parent)
    , m_peer(peer)
    , m_peerPort(peerPort)
    , m_sink(std::move(sink))
    , m_receiveBatch(std::move(receiveBatch))
    , m_limits(limits)
{
    if (!m_receiveBatch) {
        m_receiveBatch = [](int socket, mmsghdr *headers, unsigned count) {
            return ::recvmmsg(socket, headers, count, MSG_WAITFORONE, nullptr);
        };
    }
    // During a burst this thread looks for more a moment after each turn instead of being woken
    // for every few datagrams: that leaves the cores to the receiving thread and the sender.
    m_quietCheck.setSingleShot(true);
    m_quietCheck.setInterval(kBurstPollMs);
    m_quietCheck.setTimerType(Qt::PreciseTimer);
    connect(&m_quietCheck, &QTimer::timeout, this, &UdpEndpoint::checkQuiet);
    openSocket();
    if (isOpen())
        m_receiver = std::thread([this] { receiveLoop(); });
}

UdpEndpoint::~UdpEndpoint()
{
    if (m_receiver.joinable()) {
        // Shutting the receiving side wakes the thread from its wait, also on a UDP socket.
        {
            const std::lock_guard lock(m_incomingMutex);
            m_stopping = true;
        }
        m_roomFreed.notify_all();
        ::shutdown(m_socket, SHUT_RD);
        m_receiver.join();
    }
    if (m_socket >= 0)
        ::close(m_socket);
}

void UdpEndpoint::openSocket()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &kReceiveBufferBytes,
                     sizeof kReceiveBufferBytes) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);

    // The kernel then keeps the "port unreachable" of each of our sends for us to read, which
    // tells when the engine has gone without any datagram more to it.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_IP, IP_RECVERR, &on, sizeof on);

    // Only this machine's engine may talk to us: a remote host must not inject messages.
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = 0;
    socklen_t length = sizeof local;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &length) != 0) {
        ::close(fd);
        return;
    }
    m_socket = fd;
    m_localPort = ntohs(local.sin_port);
}

int UdpEndpoint::receiveBufferBytes() const
{
    int bytes = 0;
    socklen_t length = sizeof bytes;
    if (!isOpen() || ::getsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &bytes, &length) != 0)
        return 0;
    return bytes;
}

void UdpEndpoint::send(const QByteArray &datagram)
{
    if (!isOpen())
        return;
    sockaddr_in destination{};
    destination.sin_family = AF_INET;
    destination.sin_port = htons(m_peerPort);
    destination.sin_addr.s_addr = htonl(m_peer.toIPv4Address());
    // Fire and forget: a failed send is not reported, the engine's silence is the answer.
    const auto sendOnce = [&] {
        return ::sendto(m_socket, datagram.constData(), size_t(datagram.size()), 0,
                        reinterpret_cast<const sockaddr *>(&destination), sizeof destination);
    };
    if (sendOnce() < 0 && errno == ECONNREFUSED) {
        // The error of an earlier send was pending and failed this one; it is taken now, so
        // the datagram goes out as it would have.
        readSendErrors();
        sendOnce();
    }
}

void UdpEndpoint::readSendErrors()
{
    bool unreachable = false;
    for (;;) {
        sockaddr_in offender{};
        char control[512];
        char data[64];
        iovec vector{data, sizeof data};
        msghdr message{};
        message.msg_name = &offender;
        message.msg_namelen = sizeof offender;
        message.msg_iov = &vector;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (::recvmsg(m_socket, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
            break;
        for (cmsghdr *header = CMSG_FIRSTHDR(&message); header;
             header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level != IPPROTO_IP || header->cmsg_type != IP_RECVERR)
                continue;
            sock_extended_err error{};
            std::memcpy(&error, CMSG_DATA(header), sizeof error);
            // msg_name holds where the failed datagram was going.
            if (error.ee_origin == SO_EE_ORIGIN_ICMP && error.ee_errno == ECONNREFUSED &&
                ntohs(offender.sin_port) == m_peerPort)
                unreachable = true;
        }
    }
    if (unreachable)
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT peerUnreachable(); }, Qt::QueuedConnection);
}

void UdpEndpoint::receiveLoop()
{
    // One byte more than the largest datagram we accept, so that a longer one shows as truncated.
    std::vector<char> buffers(size_t(kDatagramsPerRead) * (kMaxDatagramSize + 1));
    std::array<iovec, kDatagramsPerRead> vectors{};
    std::array<mmsghdr, kDatagramsPerRead> headers{};
    std::array<sockaddr_in, kDatagramsPerRead> senders{};
    std::vector<QByteArray> received;
    received.reserve(kDatagramsPerRead);

    for (;;) {
        const int room = waitForRoom();
        if (m_stopping.load(std::memory_order_relaxed))
            return;
        for (int i = 0; i < kDatagramsPerRead; ++i) {
            vectors[i] = {buffers.data() + size_t(i) * (kMaxDatagramSize + 1),
                          size_t(kMaxDatagramSize + 1)};
            headers[i] = {};
            headers[i].msg_hdr.msg_iov = &vectors[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_name = &senders[i];
            headers[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
        }
        // Sleeps until something arrives, then takes all that is there (up to a batch).
        const int count = m_receiveBatch(m_socket, headers.data(), unsigned(room));
        if (m_stopping.load(std::memory_order_relaxed))
            return;
        if (count < 0) {
            if (errno == ECONNREFUSED)
                readSendErrors();
            // A failed read loses at most what it would have read; the window must not go deaf.
            // An error other than the expected ones gets a pause, so a lasting one cannot spin.
            if (errno != EINTR && errno != EAGAIN && errno != ECONNREFUSED)
                std::this_thread::sleep_for(kPauseAfterError);
            continue;
        }
        for (int i = 0; i < count; ++i) {
            const unsigned length = headers[i].msg_len;
            const bool truncated = (headers[i].msg_hdr.msg_flags & MSG_TRUNC) != 0 ||
                                   length > unsigned(kMaxDatagramSize);
            if (truncated || !isLoopback(senders[i])) {
                logDropped(truncated, senders[i]);
                continue;
            }
            received.emplace_back(static_cast<const char *>(vectors[i].iov_base),
                                  qsizetype(length));
        }
        if (!received.empty())
            queueReceived(received);
    }
}

int UdpEndpoint::waitForRoom()
{
    std::unique_lock lock(m_incomingMutex);
    m_roomFreed.wait(lock, [this] {
        return m_stopping.load(std::memory_order_relaxed) ||
               (m_queued < m_limits.datagrams && m_queuedBytes < m_limits.bytes);
    });
    return std::clamp(m_limits.datagrams - m_queued, 1, kDatagramsPerRead);
}

int UdpEndpoint::peakQueued() const
{
    const std::lock_guard lock(m_incomingMutex);
    return m_peakQueued;
}

void UdpEndpoint::released(int datagrams, qint64 bytes)
{
    {
        const std::lock_guard lock(m_incomingMutex);
        m_queued -= datagrams;
        m_queuedBytes -= bytes;
    }
    m_roomFreed.notify_one();
}

void UdpEndpoint::queueReceived(std::vector<QByteArray> &received)
{
    bool postHandOver = false;
    {
        const std::lock_guard lock(m_incomingMutex);
        for (QByteArray &datagram : received) {
            ++m_queued;
            m_queuedBytes += datagram.size();
            m_incoming.push_back(std::move(datagram));
        }
        m_peakQueued = std::max(m_peakQueued, m_queued);
        postHandOver = !m_handOverPosted;
        m_handOverPosted = true;
    }
    received.clear();
    if (postHandOver)
        QMetaObject::invokeMethod(this, &UdpEndpoint::handlePending, Qt::QueuedConnection);
}

void UdpEndpoint::handlePending()
{
    takeIncoming();
    // A handler that spins an event loop must not see the next datagram before it returns.
    if (m_handling)
        return;
    m_handling = true;
    QElapsedTimer turn;
    turn.start();
    int handledThisTurn = 0;
    qint64 handledBytes = 0;
    while (!m_pending.empty()) {
        const QByteArray datagram = std::move(m_pending.front());
        m_pending.pop_front();
        handledBytes += datagram.size();
        m_sink(datagram);
        ++handledThisTurn;
        if (turn.elapsed() >= kTurnBudgetMs)
            break;
    }
    m_handling = false;
    released(handledThisTurn, handledBytes);
    if (!m_pending.empty())
        QMetaObject::invokeMethod(this, &UdpEndpoint::handlePending, Qt::QueuedConnection);
    else
        m_quietCheck.start();
}

void UdpEndpoint::takeIncoming()
{
    const std::lock_guard lock(m_incomingMutex);
    for (QByteArray &datagram : m_incoming)
        m_pending.push_back(std::move(datagram));
    m_incoming.clear();
}

void UdpEndpoint::checkQuiet()
{
    {
        const std::lock_guard lock(m_incomingMutex);
        if (m_incoming.empty()) {
            // Quiet again: the next datagram wakes this thread at once.
            m_handOverPosted = false;
            return;
        }
    }
    handlePending();
}
