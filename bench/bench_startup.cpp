// How quickly TovrelUI starts and how much memory it holds when idle, beside a minimal Qt
// Widgets program that shows one window with one label, measured in the same run: the time from
// starting the process to its first datagram on the engine's port, and the resident memory a second
// later. Given another build of TovrelUI (bench_startup PROGRAM), it measures that one too, so a
// change is seen against the build before it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

struct Start {
    double milliseconds = 0;
    double residentMiB = 0;
};

double residentMiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Empty where the program sent no DISCOVER within 10 s, or was gone a second later.
std::optional<Start> startOnce(const QString &program, const QStringList &arguments,
                               QUdpSocket &engine)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    while (engine.hasPendingDatagrams())
        engine.receiveDatagram();

    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    Start start;
    bool discovered = false;
    while (!discovered && timer.elapsed() < 10000) {
        if (engine.waitForReadyRead(10) &&
            engine.receiveDatagram().data() == "ZOL_CLIENT_DISCOVER;") {
            start.milliseconds = double(timer.nsecsElapsed()) / 1e6;
            discovered = true;
        }
    }
    QElapsedTimer idle;
    idle.start();
    while (discovered && idle.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const bool running = process.state() == QProcess::Running;
    start.residentMiB = residentMiB(process.processId());
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(3000);
    if (!discovered || !running)
        return std::nullopt;
    return start;
}

// The medians of the starts; empty, after saying so, where any start failed.
std::optional<Start> median(const QString &program, QUdpSocket &engine, int runs,
                            const QStringList &arguments = {})
{
    QList<double> times;
    QList<double> memory;
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Start> start = startOnce(program, arguments, engine);
        if (!start) {
            ++failed;
            continue;
        }
        times.append(start->milliseconds);
        memory.append(start->residentMiB);
    }
    if (failed > 0) {
        std::printf("%s: FAILED: %d of %d starts sent no DISCOVER within 10 s, or ended\n",
                    qPrintable(program), failed, runs);
        return std::nullopt;
    }
    std::sort(times.begin(), times.end());
    std::sort(memory.begin(), memory.end());
    return Start{times[runs / 2], memory[runs / 2]};
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QUdpSocket engine;
    if (!engine.bind(QHostAddress(QHostAddress::LocalHost), 34522)) {
        std::printf("the engine's port 34522 is taken; stop the engine and try again\n");
        return 1;
    }
    constexpr int kRuns = 5;
    median(QStringLiteral(TOVRELUI), engine, 1); // the system's caches warm for both
    const std::optional<Start> minimal = median(QStringLiteral(MINIMAL_WINDOW), engine, kRuns);
    const std::optional<Start> measured =
        median(QStringLiteral(MINIMAL_WINDOW), engine, kRuns, {QStringLiteral("--measured")});
    const std::optional<Start> tovrelui = median(QStringLiteral(TOVRELUI), engine, kRuns);
    if (!minimal || !measured || !tovrelui)
        return 1;
    std::printf("minimal Qt window (one label): first datagram after %.0f ms, %.1f MiB resident "
                "when idle\n",
                minimal->milliseconds, minimal->residentMiB);
    // The floor of any window laid out before its first show: the fonts are open.
    std::printf("the same, sized to its text:   first datagram after %.0f ms (%.2f times the "
                "label)\n",
                measured->milliseconds, measured->milliseconds / minimal->milliseconds);
    std::printf("TovrelUI:                      first datagram after %.0f ms, %.1f MiB resident "
                "when idle\n",
                tovrelui->milliseconds, tovrelui->residentMiB);
    std::printf("TovrelUI takes %.2f times as long to start and %.1f MiB more memory "
                "(medians of %d starts)\n",
                tovrelui->milliseconds / minimal->milliseconds,
                tovrelui->residentMiB - minimal->residentMiB, kRuns);
    if (argc > 1) {
        const std::optional<Start> other = median(QString::fromLocal8Bit(argv[1]), engine, kRuns);
        if (!other)
            return 1;
        std::printf("%s: first datagram after %.0f ms, %.1f MiB resident when idle\n", argv[1],
                    other->milliseconds, other->residentMiB);
        std::printf("this build takes %.2f times as long to start as that one and %+.1f MiB of "
                    "memory\n",
                    tovrelui->milliseconds / other->milliseconds,
                    tovrelui->residentMiB - other->residentMiB);
    }
    return 0;
}
