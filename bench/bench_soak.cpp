// A long day in a few minutes. First, 200,000 chat lines from the wire at a steady pace: the
// resident memory after 10,000 and after 200,000 lines, and the lines the pane shows and the log
// holds. Then 60 rounds of another front-end taking the substitute engine over and the window
// taking it back: the resident memory after a few rounds and after all of them.
#include "bench_support.h"
#include "bench_window.h"
#include "chat_log.h"
#include "commands.h"
#include "composition.h"
#include "log_file.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kLines = 200000;
constexpr int kEarlyLines = 10000;
constexpr int kLinesPerTick = 100; // every 2 ms: 50,000 lines a second
constexpr int kTakeOverRounds = 60;
constexpr int kWarmUpRounds = 5;

// What the allocator keeps for reuse is not counted as grown.
double settledResidentMiB()
{
    QCoreApplication::processEvents();
    ::malloc_trim(0);
    return Bench::residentMiB();
}

qint64 countLogLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    qint64 lines = 0;
    while (!file.atEnd())
        lines += file.read(1 << 20).count("\r\n");
    return lines;
}

void chatSoak(const QString &dataFolder)
{
    Bench::QuietWindow window(dataFolder);
    TTovrelUIForm &form = window.form();
    window.receive("ZOL_CLIENT_ATTACH;");
    window.receive("ZOL_CLIENT_USER_DATA;alice;");
    auto *pane = form.findChild<QPlainTextEdit *>(QStringLiteral("ChatLogMemo"));
    QUdpSocket engine;
    engine.bind(QHostAddress(QHostAddress::LocalHost), 0);
    engine.setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 4 * 1024 * 1024);

    int handled = 0;
    const QByteArray chat = "ZOL_CLIENT_CHAT;r;bob;";
    form.link().dispatcher().setHandlerObserver([&](MessageKind kind, bool) {
        if (kind == MessageKind::Chat)
            ++handled;
    });
    const double before = settledResidentMiB();
    double early = 0;
    int sent = 0;
    QElapsedTimer timer;
    timer.start();
    QTimer pace;
    pace.setTimerType(Qt::PreciseTimer);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        // Never more than a second's worth ahead of the window, as a live arena is paced.
        for (int i = 0; i < kLinesPerTick && sent < kLines && sent - handled < 50000; ++i, ++sent)
            engine.writeDatagram(chat + "line " + QByteArray::number(sent) +
                                     " of a long day in a busy arena;",
                                 QHostAddress(QHostAddress::LocalHost), window.localPort());
    });
    pace.start(2);
    Bench::waitUntil([&] { return handled >= kEarlyLines; }, 60000);
    early = settledResidentMiB();
    Bench::waitUntil([&] { return handled >= kLines; }, 600000);
    pace.stop();
    const double seconds = double(timer.elapsed()) / 1000;
    form.rooms().chatLog().showPendingLines();
    const double late = settledResidentMiB();
    const QString log = LogFile(dataFolder, SystemClock()).pathFor(QDate::currentDate());
    std::printf("chat soak: %d lines in %.1f s\n", kLines, seconds);
    std::printf("  RSS before %.1f MiB, after %d lines %.1f MiB, after %d lines %.1f MiB\n", before,
                kEarlyLines, early, kLines, late);
    std::printf("  lines handled %d, shown in the pane %d, in the log %lld\n", handled,
                pane->document()->blockCount(), countLogLines(log));
}

void takeOverRounds(const QString &dataFolder)
{
    const quint16 port = Bench::freeUdpPort();
    QProcess sim;
    sim.start(QStringLiteral(ZOL_ENGINE_SIM),
              {QStringLiteral("--port"), QString::number(port), QStringLiteral("--calm"),
               QStringLiteral("--logged-in"), QStringLiteral("alice")});
    sim.waitForReadyRead(5000);
    Bench::QuietWindow window(dataFolder, port);
    TTovrelUIForm &form = window.form();
    EngineLink &link = form.link();
    if (!Bench::waitUntil([&] { return link.EngineAttached(); }, 5000)) {
        std::printf("take-over rounds: the window did not attach\n");
        return;
    }
    QUdpSocket other;
    other.bind(QHostAddress(QHostAddress::LocalHost), 0);
    const auto round = [&] {
        other.writeDatagram(Command::TakeOver(), QHostAddress(QHostAddress::LocalHost), port);
        Bench::waitUntil([&] { return !link.EngineAttached(); }, 5000);
        link.TakeOver();
        Bench::waitUntil([&] { return link.EngineAttached(); }, 5000);
        Bench::waitUntil([] { return false; }, 100); // the engine's state comes in
        while (other.hasPendingDatagrams())
            other.receiveDatagram();
    };
    for (int i = 0; i < kWarmUpRounds; ++i)
        round();
    const double before = settledResidentMiB();
    for (int i = 0; i < kTakeOverRounds; ++i)
        round();
    const double after = settledResidentMiB();
    std::printf("take-over rounds: RSS after %d rounds %.2f MiB, after %d more %.2f MiB: "
                "%+.1f KiB a round\n",
                kWarmUpRounds, before, kTakeOverRounds, after,
                (after - before) * 1024 / kTakeOverRounds);
    sim.terminate();
    sim.waitForFinished(3000);
    if (qEnvironmentVariableIsSet("TOVREL_END_AT_ONCE"))
        std::_Exit(0);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // "rounds": only the take-over rounds, for a memory profiler.
    const bool roundsOnly = QCoreApplication::arguments().contains(QStringLiteral("rounds"));
    QTemporaryDir chatFolder;
    if (!roundsOnly)
        chatSoak(chatFolder.path());
    QTemporaryDir roundsFolder;
    takeOverRounds(roundsFolder.path());
    if (roundsOnly && qEnvironmentVariableIsSet("TOVREL_END_AT_ONCE"))
        std::exit(0); // what is live now counts as leaked for the profiler
    return 0;
}
