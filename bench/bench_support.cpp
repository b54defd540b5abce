/*
 * Helpers the benchmarks measure with: loopback UDP sockets driven through plain POSIX calls,
 * readings of this process's memory from /proc, a way to rerun this program as a child process,
 * and two event-loop tools. rawLoopback and Blaster share sendAll, so the plain baseline and the
 * loads sent to the window go out the same way. TurnWatch and waitUntil both rely on timers to
 * wake the event loop, so their checks run even while nothing else arrives.
 */
#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace Bench {
namespace {

// Returns a loopback UDP socket bound to port, where 0 lets the kernel choose; boundPort receives
// the port it actually got, read back with getsockname.
int boundSocket(quint16 port, quint16 *boundPort = nullptr)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const int buffer = 8 * 1024 * 1024;
    // SO_RCVBUFFORCE needs privilege and can go past the system cap; without privilege it fails
    // and the plain SO_RCVBUF request is used, which the kernel limits.
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &buffer, sizeof buffer) != 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    if (boundPort)
        *boundPort = ntohs(address.sin_port);
    return fd;
}

void sendAll(int fd, quint16 port, const QList<QByteArray> &datagrams)
{
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (const QByteArray &datagram : datagrams) {
        // A failed send, for example with the send buffer full, is retried until the kernel
        // accepts it, so every datagram leaves in order.
        while (::sendto(fd, datagram.constData(), size_t(datagram.size()), 0,
                        reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0) {
        }
    }
}

} // namespace

quint16 freeUdpPort()
{
    quint16 port = 0;
    // Binds to port 0 so the kernel picks a port, then closes the socket and hands back only the
    // number.
    const int fd = boundSocket(0, &port);
    ::close(fd);
    return port;
}

double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

std::optional<QByteArray> runInFreshProcess(const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    // The child's standard error goes straight to ours, while its standard output is kept as the
    // result.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    const QByteArray what = arguments.join(u' ').toLocal8Bit();
    if (!process.waitForFinished(timeoutMs)) {
        // A process still running when the wait gave up timed out; one that never left NotRunning
        // never started.
        const bool started = process.state() != QProcess::NotRunning;
        process.kill();
        process.waitForFinished(3000);
        std::printf("%s: %s\n", what.constData(),
                    started ? "TIMED OUT" : "FAILED: the process did not start");
        return std::nullopt;
    }
    // The crash check comes first, because the exit code means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit) {
        std::printf("%s: FAILED: the process crashed\n", what.constData());
        return std::nullopt;
    }
    if (process.exitCode() != 0) {
        std::printf("%s: FAILED: the process exited with %d\n", what.constData(),
                    process.exitCode());
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

RawRun rawLoopback(const QList<QByteArray> &datagrams)
{
    quint16 port = 0;
    const int receiver = boundSocket(0, &port);
    std::atomic<int> received{0};
    std::atomic<qint64> lastNs{0};
    QElapsedTimer clock;
    clock.start();
    std::thread reading([&] {
        char buffer[8193];
        pollfd watched{receiver, POLLIN, 0};
        // Stops once every datagram is counted, or after a second with nothing to read.
        while (received < datagrams.size() && ::poll(&watched, 1, 1000) > 0) {
            // Drains everything queued without blocking before it polls again.
            while (::recv(receiver, buffer, sizeof buffer, MSG_DONTWAIT) >= 0) {
                ++received;
                lastNs = clock.nsecsElapsed();
            }
        }
    });
    const int sender = ::socket(AF_INET, SOCK_DGRAM, 0);
    const qint64 startNs = clock.nsecsElapsed();
    sendAll(sender, port, datagrams);
    // The join comes before the atomics are read, so the counts are final.
    reading.join();
    ::close(sender);
    ::close(receiver);
    return {received.load(), double(lastNs.load() - startNs) / 1e9};
}

void TurnWatch::start()
{
    stop();
    m_longestNs = 0;
    m_clock.start();
    m_lastNs = 0;
    m_timer = startTimer(0, Qt::PreciseTimer);
}

void TurnWatch::stop()
{
    if (m_timer == 0)
        return;
    // Counts the gap from the last tick up to now. timerEvent ignores its argument, so null is
    // accepted.
    timerEvent(nullptr); // the turn in progress counts too
    killTimer(m_timer);
    m_timer = 0;
}

void TurnWatch::timerEvent(QTimerEvent *)
{
    const qint64 now = m_clock.nsecsElapsed();
    m_longestNs = std::max(m_longestNs, now - m_lastNs);
    m_lastNs = now;
}

struct Blaster::State {
    quint16 port;
    QList<QByteArray> datagrams;
    std::thread thread;
};

Blaster::Blaster(quint16 port, QList<QByteArray> datagrams)
    : m_state(new State{port, std::move(datagrams), {}})
{}

Blaster::~Blaster()
{
    wait();
    delete m_state;
}

void Blaster::start()
{
    // The thread captures only the State pointer, and the destructor joins it before deleting
    // State, so the thread never outlives that data.
    m_state->thread = std::thread([state = m_state] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sendAll(fd, state->port, state->datagrams);
        ::close(fd);
    });
}

void Blaster::wait()
{
    // Checking joinable makes wait safe to call again, or before start.
    if (m_state->thread.joinable())
        m_state->thread.join();
}

bool waitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Wakes the loop now and then, so that the time-out is seen while nothing else happens.
    QTimer tick;
    tick.start(10);
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // The time-out is checked only between turns, so a long turn can run past it.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace Bench
