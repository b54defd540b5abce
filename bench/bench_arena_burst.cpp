// How the window copes with entering a big arena: the substitute engine sends, at full speed, a
// JOINS_VECTOR and an ARENA_PING for every user in it and, once the window asks for the arena's
// chat room, a JOINS_CHAT for every member. Prints the time the wire needs to deliver the burst
// to a receiver that only counts, the time until the window has handled all of it and painted,
// and the process's peak memory. Then 1,000 and 10,000 SUB_VECTOR messages under one vector, in
// name order and in reverse name order, against the time the wire needs for them; every one sent
// must be in the tree and the list.

#include "arena_users.h"
#include "bench_support.h"
#include "bench_window.h"
#include "clock.h"
#include "commands.h"
#include "composition.h"
#include "notification_sounds.h"
#include "tovrelui_form.h"
#include "user_list_model.h"
#include "vector_list_model.h"
#include "vector_navigation.h"
#include "vector_tree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QUdpSocket>

#include <cstdio>
#include <optional>

namespace {

// Both the counting receiver and the window ask the engine for this vector path, so the two runs
// measure the same burst.
const QString kBigArena = QStringLiteral("Arena/Big Arena");

// Owns the substitute engine for one run: the constructor starts it and the destructor stops it,
// so each pass of main's loop gets a fresh engine on a fresh port, stopped when the pass ends.
struct SimProcess {
    QProcess process;
    quint16 port = 0;

    // The port is chosen before the start and handed over as --port, and users becomes the
    // --big-arena count. The wait gives the process up to 5 s to print something. Its result is
    // not checked, so a slow start shows up later as a failed attach.
    SimProcess(int users)
    {
        port = Bench::freeUdpPort();
        process.start(QStringLiteral(ZOL_ENGINE_SIM),
                      {QStringLiteral("--port"), QString::number(port), QStringLiteral("--calm"),
                       QStringLiteral("--logged-in"), QStringLiteral("alice"),
                       QStringLiteral("--big-arena"), QString::number(users)});
        process.waitForReadyRead(5000);
    }
    ~SimProcess()
    {
        // Asks the process to end, then gives it up to 3 s to do so.
        process.terminate();
        process.waitForFinished(3000);
    }
};

// The burst as a receiver that only counts sees it: the time the wire needs; nothing where it
// did not get the whole burst.
std::optional<double> wireSeconds(quint16 port, int users)
{
    // Binding to port 0 on loopback takes any free local port.
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    // A 16 MiB receive buffer leaves room for a burst sent at full speed to wait in the socket
    // while this loop reads it.
    socket.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption,
                           QVariant(16 * 1024 * 1024));
    const QHostAddress engine(QHostAddress::LocalHost);
    // Whatever the engine answers to the attach is drained here, so none of it is counted as part
    // of the burst.
    socket.writeDatagram(Command::Attach(), engine, port);
    socket.waitForReadyRead(2000);
    while (socket.hasPendingDatagrams())
        socket.receiveDatagram();

    // One JOINS_VECTOR, one ARENA_PING and one JOINS_CHAT per user: 1,000 users give 3,000
    // datagrams.
    const int expected = 3 * users;
    int counted = 0;
    QElapsedTimer timer;
    // The timer starts just before the vector request, so the figure includes the request's trip
    // to the engine.
    timer.start();
    socket.writeDatagram(Command::Vector(kBigArena), engine, port);
    // The time of the last counted datagram, not the end of the loop, is kept. The final 2 s wait
    // that ends a short run therefore never enters the figure.
    qint64 lastNs = 0;
    bool askedForChat = false;
    // The loop ends when all expected datagrams are counted, or when 2 s pass with nothing
    // arriving.
    while (counted < expected && socket.waitForReadyRead(2000)) {
        while (socket.hasPendingDatagrams()) {
            const QByteArray datagram = socket.receiveDatagram().data();
            // Only the first VECTOR reply triggers the chat-room request, as the window would do.
            // askedForChat keeps any later VECTOR reply from asking again.
            if (datagram.startsWith("ZOL_CLIENT_VECTOR;") && !askedForChat) {
                socket.writeDatagram(Command::ChatMode(kBigArena), engine, port);
                askedForChat = true;
            } else if (datagram.startsWith("ZOL_CLIENT_JOINS_VECTOR;") ||
                       datagram.startsWith("ZOL_CLIENT_ARENA_PING;") ||
                       datagram.startsWith("ZOL_CLIENT_JOINS_CHAT;")) {
                // Any other datagram is read and ignored.
                ++counted;
                lastNs = timer.nsecsElapsed();
            }
        }
    }
    socket.writeDatagram(Command::Vector(QString()), engine, port); // leave it for the window
    socket.writeDatagram(Command::Detach(), engine, port);
    // A short count yields no figure, and main then prints no figures for this user count.
    if (counted < expected) {
        std::printf("  FAILED: the counting receiver got %d of %d\n", counted, expected);
        return std::nullopt;
    }
    // Seconds from the vector request to the last counted datagram.
    return double(lastNs) / 1e9;
}

// handledSeconds runs from EnterVector until every user is in chat. paintedSeconds adds one full
// paint. paints counts paint events on the user list's viewport.
struct WindowRun {
    bool finished = false; // attached, and every user in the chat before the time-out
    double handledSeconds = 0;
    double paintedSeconds = 0;
    int rows = 0;
    int paints = 0;
    double longestTurnMs = 0;
};

WindowRun windowSeconds(quint16 port, int users, const QString &dataFolder)
{
    Bench::QuietWindow window(dataFolder, port);
    TTovrelUIForm &form = window.form();
    // If the window does not attach within 5 s, a default WindowRun is returned, with finished
    // false.
    if (!Bench::waitUntil([&] { return form.link().EngineAttached(); }, 5000)) {
        std::printf("  FAILED: the window did not attach\n");
        return {};
    }
    // The predicate never holds, so this always waits the full 300 ms.
    Bench::waitUntil([] { return false; }, 300); // let the engine's state settle
    // Leftover rows are only reported, not cleared. allInChat below needs the row count to equal
    // users exactly, so these rows explain a time-out.
    if (form.rooms().arenaUsers().rows().rowCount() != 0)
        std::printf("  the window starts with %d rows\n",
                    form.rooms().arenaUsers().rows().rowCount());

    const UserListModel &rows = form.rooms().arenaUsers().rows();
    // Checks the row count and only the first and last rows' inChat flags, not every row.
    const auto allInChat = [&] {
        return rows.rowCount() == users && rows.rowAt(users - 1) && rows.rowAt(users - 1)->inChat &&
               rows.rowAt(0)->inChat;
    };
    // The filter goes on before the vector is entered, so every paint during the burst is counted.
    Bench::PaintCounter counter;
    form.findChild<QTreeView *>(QStringLiteral("UserListView"))
        ->viewport()
        ->installEventFilter(&counter);
    // The timer and the turn watch both start before EnterVector, so their figures include the
    // request.
    QElapsedTimer timer;
    timer.start();
    Bench::TurnWatch turns;
    turns.start();
    form.rooms().navigation().EnterVector(kBigArena);
    WindowRun run;
    // The wait is limited to 30 s. The turn watch is stopped either way, so longestTurnMs is
    // filled in even after a time-out.
    const bool allArrived = Bench::waitUntil(allInChat, 30000);
    turns.stop();
    run.longestTurnMs = turns.longestMs();
    if (!allArrived) {
        std::printf("  TIMED OUT after 30 s: %d rows\n", rows.rowCount());
        return run;
    }
    run.finished = true;
    run.handledSeconds = double(timer.nsecsElapsed()) / 1e9;
    // Pending events are handled and then the whole window is grabbed. The gap between
    // handledSeconds and paintedSeconds is the cost of that paint.
    QCoreApplication::processEvents();
    form.grab(); // lays out and paints the whole window once
    run.paintedSeconds = double(timer.nsecsElapsed()) / 1e9;
    run.rows = rows.rowCount();
    run.paints = counter.paints;
    return run;
}

// The window asks for a vector's sub-vectors and gets `count` of them at full speed.
std::optional<double> subVectorBurst(int count, bool reverseOrder, const QString &dataFolder)
{
    QList<QByteArray> datagrams;
    QStringList names;
    for (int i = 0; i < count; ++i) {
        // In reverse order the numbers run from count - 1 down to 0. The 100000 offset gives every
        // name six digits, so name order matches number order: "room 100009" sorts before "room
        // 100010".
        const int number = reverseOrder ? count - 1 - i : i;
        names.append(QStringLiteral("room %1").arg(100000 + number));
        datagrams.append("ZOL_CLIENT_SUB_VECTOR;Arena/Wide/" + names.last().toUtf8() + ";3;0;x;8;");
    }
    // The wire time for the same datagrams is measured before the window exists.
    const double wire = Bench::rawLoopback(datagrams).seconds;

    // No port is given: this window gets its datagrams straight through receive.
    Bench::QuietWindow window(dataFolder);
    TTovrelUIForm &form = window.form();
    // Attach, user data and the vector Arena/Wide put the window into that vector before the
    // burst.
    for (const char *datagram :
         {"ZOL_CLIENT_ATTACH;", "ZOL_CLIENT_USER_DATA;me;", "ZOL_CLIENT_VECTOR;Arena/Wide;0;"})
        window.receive(datagram);
    QCoreApplication::processEvents();
    VectorNavigation &navigation = form.rooms().navigation();
    QTreeWidgetItem *wide = navigation.tree().EnsureVectorNode(QStringLiteral("Arena/Wide"));

    QElapsedTimer timer;
    timer.start();
    // The wait needs both the tree node's children and the list's rows to reach count, and gives
    // up after 60 s. Only whether it finished is used; the figure comes from the timer above, so
    // it also covers the grab.
    const bool done = window
                          .blastUntil(
                              datagrams,
                              [&] {
                                  return wide->childCount() == count &&
                                         navigation.subVectors().rowCount() == count;
                              },
                              60000)
                          .has_value();
    if (!done) {
        std::printf("%5d sub-vectors%s: TIMED OUT after 60 s, %d nodes, %d rows\n", count,
                    reverseOrder ? " in reverse order" : "", wide->childCount(),
                    navigation.subVectors().rowCount());
        return std::nullopt;
    }
    QCoreApplication::processEvents();
    form.grab();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    // Each name is looked up in the tree and in the list, because matching counts alone would pass
    // with wrong or duplicated names.
    int missing = 0;
    for (const QString &name : names) {
        if (!navigation.tree().FindVectorNode(QStringLiteral("Arena/Wide/") + name) ||
            !navigation.subVectors().findRow(name))
            ++missing;
    }
    if (missing > 0) {
        std::printf("%5d sub-vectors%s: FAILED: %d of those sent are missing\n", count,
                    reverseOrder ? " in reverse order" : "", missing);
        return std::nullopt;
    }
    std::printf("%5d sub-vectors%s: wire %.3f s, in the tree and list and painted after %.3f s "
                "(%.2f x wire), %d nodes, %d rows, longest turn %.0f ms\n",
                count, reverseOrder ? " in reverse order" : "", wire, seconds, seconds / wire,
                wide->childCount(), navigation.subVectors().rowCount(), window.longestTurnMs());
    return seconds;
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is used unless one is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir dataFolder;

    // 30,000 ARENA_PING datagrams over 10,000 names (i % 10000) give the baseline datagram rate of
    // the loopback.
    QList<QByteArray> sample;
    for (int i = 0; i < 30000; ++i)
        sample.append("ZOL_CLIENT_ARENA_PING;crowd" + QByteArray::number(10000 + i % 10000) +
                      ";120;2;4;03;");
    const Bench::RawRun raw = Bench::rawLoopback(sample);
    std::printf("raw loopback: %d datagrams in %.3f s = %.0f datagrams/s\n", raw.received,
                raw.seconds, raw.received / raw.seconds);

    double previous = 0;
    // previous holds the 1,000-user painted time for the ratio printed after 10,000. It is reset
    // to 0 after a failed run, so no ratio is formed from one.
    for (const int users : {1000, 10000}) {
        SimProcess sim(users);
        // The counting receiver runs first; the window then enters the same vector on the same
        // engine.
        const std::optional<double> wire = wireSeconds(sim.port, users);
        const WindowRun window = windowSeconds(sim.port, users, dataFolder.path());
        if (!wire || !window.finished) {
            std::printf("%5d users: no figures, the run failed (above)\n", users);
            previous = 0;
            continue;
        }
        std::printf(
            "%5d users, %5d datagrams: wire %.3f s, window handled %.3f s, painted %.3f s "
            "(%.2f x wire), %d rows, the user list painted %d times, longest turn %.0f ms\n",
            users, 3 * users, *wire, window.handledSeconds, window.paintedSeconds,
            window.paintedSeconds / *wire, window.rows, window.paints, window.longestTurnMs);
        if (previous > 0)
            std::printf("10 times the users took %.1f times as long\n",
                        window.paintedSeconds / previous);
        previous = window.paintedSeconds;
    }
    std::printf("peak memory: %.1f MiB\n", Bench::peakResidentMiB());

    // Each order runs 1,000 then 10,000 sub-vectors, and the ratio is printed only when both
    // succeed.
    for (const bool reverseOrder : {false, true}) {
        const std::optional<double> small = subVectorBurst(1000, reverseOrder, dataFolder.path());
        const std::optional<double> large = subVectorBurst(10000, reverseOrder, dataFolder.path());
        if (small && large)
            std::printf("10 times the sub-vectors took %.1f times as long\n", *large / *small);
    }
    return 0;
}
