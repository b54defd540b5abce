/*
 * Wraps the real main window for benchmarks: it is built with silent services, shown, and fed
 * datagrams either directly through its dispatcher or over the loopback link at full speed while
 * the event loop runs. blastUntil pairs a Blaster with a TurnWatch, so one run yields both the
 * elapsed time and the longest stall of the event loop.
 */
#include "bench_window.h"

#include "bench_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace Bench {

QuietWindow::QuietWindow(const QString &dataFolder, quint16 enginePort)
{
    TTovrelUIForm::Services services;
    services.engine = {QHostAddress(QHostAddress::LocalHost),
                       enginePort ? enginePort : freeUdpPort()};
    services.clock = &m_clock;
    services.sounds = &m_silence;
    services.errorReporter = &m_errors;
    services.appDataFolder = dataFolder;
    m_form = std::make_unique<TTovrelUIForm>(services);
    m_form->show();
    // Lets the first show and whatever it schedules run before any measurement.
    QCoreApplication::processEvents();
}

std::optional<double> QuietWindow::blastUntil(const QList<QByteArray> &datagrams,
                                              const std::function<bool()> &done, int timeoutMs)
{
    Blaster blaster(localPort(), datagrams);
    TurnWatch turns;
    QElapsedTimer timer;
    // Timing starts before the sender thread, so the seconds include the whole transfer.
    timer.start();
    blaster.start();
    turns.start();
    QTimer tick; // wakes the loop to look at done() while nothing arrives
    tick.start(5);
    std::optional<double> seconds;
    while (!seconds && timer.elapsed() < timeoutMs) {
        if (done())
            seconds = double(timer.nsecsElapsed()) / 1e9;
        else
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    turns.stop();
    m_longestTurnMs = turns.longestMs();
    return seconds;
}

void QuietWindow::receive(const QByteArray &datagram)
{
    // Skips the socket and calls the dispatcher directly.
    m_form->link().dispatcher().dispatch(datagram);
}

} // namespace Bench
