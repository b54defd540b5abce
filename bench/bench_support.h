#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimerEvent>

#include <cstdint>
#include <functional>
#include <optional>

// Small tools shared by the benchmarks: loopback sockets without Qt in the way, and the
// process's memory high-water mark.
namespace Bench {

// A free UDP port on the loopback interface, for a program started beside the benchmark.
quint16 freeUdpPort();

// Resident memory of this process now, in MiB.
double residentMiB();

// Peak resident memory of this process so far, in MiB.
double peakResidentMiB();

// Runs the event loop as the program does, sleeping while nothing happens, until done() holds;
// false where the time-out came first.
bool waitUntil(const std::function<bool()> &done, int timeoutMs);

// Runs this program again with the arguments: one case in a process of its own, so that no case
// inherits the memory another left behind. What it printed to its standard output; nothing, after
// saying why, where it failed or ran past the time-out.
std::optional<QByteArray> runInFreshProcess(const QStringList &arguments, int timeoutMs = 300000);

struct RawRun {
    int received = 0;
    double seconds = 0; // from the first datagram sent to the last one received
};

// Sends the datagrams as fast as one socket can to a plain receiver that only counts them.
RawRun rawLoopback(const QList<QByteArray> &datagrams);

// Counts the paint events of the widgets it is installed on.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The longest turn of the event loop while it watches: a zero-interval timer comes round once per
// turn, so the widest gap between two of its rounds is the longest the loop kept everything
// else (input, painting, the link) waiting.
class TurnWatch : public QObject {
public:
    void start();
    void stop();
    double longestMs() const { return double(m_longestNs) / 1e6; }

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int m_timer = 0;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
    QElapsedTimer m_clock;
};

// Sends datagrams from a thread of its own, as fast as one socket can, to 127.0.0.1:port.
class Blaster {
public:
    Blaster(quint16 port, QList<QByteArray> datagrams);
    ~Blaster();
    void start();
    void wait();

private:
    struct State;
    State *m_state;
};

} // namespace Bench
