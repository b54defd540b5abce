// What any local process that sends to the program's port could try, bounded in count and time,
// on loopback: a flood of large datagrams, a flood of ENGINE_IN_USE, 60,000 devices for one user,
// 200,000 users in one arena, long room descriptions, and arena paths thousands of levels deep.
// Prints memory, open questions and times against the wire. Each case runs in a process of its own,
// so its peak memory is its own.

#include "arena_users.h"
#include "bench_support.h"
#include "bench_window.h"
#include "chat_room.h"
#include "clock.h"
#include "composition.h"
#include "error_guard.h"
#include "notification_sounds.h"
#include "tovrelui_form.h"
#include "user_list_model.h"
#include "vector_navigation.h"
#include "vector_tree.h"
#include "zol_orbital_mesh_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <functional>
#include <malloc.h>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Window = Bench::QuietWindow;

void largeFlood(const QString &folder)
{
    Window window(folder);
    const double before = Bench::peakResidentMiB();
    QList<QByteArray> datagrams;
    for (int i = 0; i < 30000; ++i)
        datagrams.append("ZOL_CLIENT_SPECIFIC_COUNT;" + QByteArray(8000, char('a' + i % 26)) + ";");
    // The kernel drops what its buffer has no room for while the queue is full: the flood ends
    // when all came or nothing more came for 2 s, and its time is until the last one handled.
    int handled = 0;
    QElapsedTimer clock;
    qint64 lastHandledNs = 0;
    window.form().link().dispatcher().registerHandler(MessageKind::SpecificCount, [&](FieldReader) {
        ++handled;
        lastHandledNs = clock.nsecsElapsed();
    });
    int last = -1;
    QElapsedTimer quiet;
    quiet.start();
    clock.start();
    const bool ended = window
                           .blastUntil(datagrams,
                                       [&] {
                                           if (handled != last) {
                                               last = handled;
                                               quiet.restart();
                                           }
                                           return handled == 30000 || quiet.elapsed() > 2000;
                                       })
                           .has_value();
    if (!ended) {
        std::printf("30,000 datagrams of 8 KB: TIMED OUT after 30 s, %d handled\n", handled);
        return;
    }
    std::printf(
        "30,000 datagrams of 8 KB: %d handled, the last after %.2f s, at "
        "most %d waited at once; peak memory %.1f MiB (%.1f MiB before; the benchmark holds the "
        "240 MB it sends); longest turn %.0f ms\n",
        handled, double(lastHandledNs) / 1e9, window.form().link().endpoint().peakQueued(),
        Bench::peakResidentMiB(), before, window.longestTurnMs());
}

void questionFlood(const QString &folder)
{
    Window window(folder);
    for (int i = 0; i < 2000; ++i)
        window.receive("ZOL_CLIENT_ENGINE_IN_USE;");
    std::printf(
        "2,000 ENGINE_IN_USE: %d question boxes open\n",
        int(window.form().findChildren<QMessageBox *>(QStringLiteral("TakeOverQuestion")).size()));
}

void manyDevices(const QString &folder)
{
    Window window(folder);
    window.receive("ZOL_CLIENT_ATTACH;");
    window.receive("ZOL_CLIENT_USER_DATA;me;");
    window.receive("ZOL_CLIENT_VECTOR;Arena/Devices;0;");
    window.receive("ZOL_CLIENT_JOINS_VECTOR;collector;");
    QList<QByteArray> datagrams;
    for (int i = 0; i < 60000; ++i)
        datagrams.append("ZOL_CLIENT_REMOTE_ARENA_DEVICE;collector;00:1a:" + QByteArray::number(i) +
                         ";");
    const Bench::RawRun wire = Bench::rawLoopback(datagrams);
    if (wire.received != int(datagrams.size())) {
        std::printf("60,000 devices for one user: FAILED: the plain receiver got %d\n",
                    wire.received);
        return;
    }
    const UserListModel &rows = window.form().rooms().arenaUsers().rows();
    const std::optional<double> seconds = window.blastUntil(datagrams, [&] {
        const UserRow *row = rows.firstExactRow(QStringLiteral("collector"));
        return row && row->devices() && row->devices()->size() == 60000;
    });
    if (!seconds) {
        const UserRow *row = rows.firstExactRow(QStringLiteral("collector"));
        std::printf("60,000 devices for one user: TIMED OUT after 30 s with %d devices\n",
                    row && row->devices() ? int(row->devices()->size()) : -1);
        return;
    }
    std::printf("60,000 devices for one user: wire %.3f s, handled after %.3f s (%.2f x wire), "
                "longest turn %.0f ms\n",
                wire.seconds, *seconds, *seconds / wire.seconds, window.longestTurnMs());
}

// What the allocator keeps for reuse is not counted as grown.
double settledResidentMiB()
{
    QCoreApplication::processEvents();
    ::malloc_trim(0);
    return Bench::residentMiB();
}

// The memory a crowded arena's user list holds per row, against the bytes its users took on the
// wire: the rows may cost a few times what they weigh, never an amplification of it.
void crowdedArena(const QString &folder)
{
    constexpr int kUsers = 200000;
    Window window(folder);
    window.receive("ZOL_CLIENT_ATTACH;");
    window.receive("ZOL_CLIENT_USER_DATA;me;");
    window.receive("ZOL_CLIENT_VECTOR;Arena/Crowd;0;");
    const UserListModel &rows = window.form().rooms().arenaUsers().rows();
    const auto flood = [&](const char *what, const std::function<QByteArray(int)> &datagram) {
        const double before = settledResidentMiB();
        qint64 wireBytes = 0;
        Bench::TurnWatch turns;
        turns.start();
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kUsers; ++i) {
            const QByteArray bytes = datagram(i);
            wireBytes += bytes.size();
            window.receive(bytes);
            if (i % 256 == 255)
                QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        turns.stop();
        const double grown = (settledResidentMiB() - before) * 1048576.0;
        std::printf("200,000 users, %s: %d rows, +%.1f MiB, %.0f bytes a row for %.1f received "
                    "(%.2f x the wire); %.2f s, longest turn of 256 %.0f ms\n",
                    what, rows.rowCount(), grown / 1048576.0, grown / kUsers,
                    double(wireBytes) / kUsers, grown / double(wireBytes), seconds,
                    turns.longestMs());
    };
    const auto qtag = [](int i) { return "user" + QByteArray::number(100000 + i); };
    flood("joining", [&](int i) { return "ZOL_CLIENT_JOINS_VECTOR;" + qtag(i) + ";"; });
    flood("then pinging", [&](int i) {
        return "ZOL_CLIENT_ARENA_PING;" + qtag(i) + ";" + QByteArray::number(20 + i % 300) +
               ";2;4;03;";
    });
    flood("then a device each", [&](int i) {
        return "ZOL_CLIENT_REMOTE_ARENA_DEVICE;" + qtag(i) +
               ";00:1a:" + QByteArray::number(i % 100) + ";";
    });
}

// Room descriptions of thousands of lines, each replacing the one before, from the socket as
// fast as it comes: until the last is shown whole, against the wire, and the longest turn.
void longDescriptions(const QString &folder)
{
    constexpr int kDescriptions = 300;
    Window window(folder);
    window.receive("ZOL_CLIENT_ATTACH;");
    window.receive("ZOL_CLIENT_USER_DATA;me;");
    QList<QByteArray> datagrams;
    for (int i = 0; i < kDescriptions; ++i)
        datagrams.append("ZOL_CLIENT_CHAT2;Arena;Zol Orbital Mesh;" +
                         QByteArray(4000, 'a').replace("a", "a\n") + QByteArray::number(i) +
                         ";;1;");
    const Bench::RawRun wire = Bench::rawLoopback(datagrams);
    if (wire.received != kDescriptions) {
        std::printf("300 descriptions of 4,000 lines: FAILED: the plain receiver got %d\n",
                    wire.received);
        return;
    }
    const QTextDocument *shown =
        window.form().rooms().chatRoom().orbitalMeshForm().MesseageMemo->document();
    const QString last = QString::number(kDescriptions - 1);
    const std::optional<double> seconds = window.blastUntil(datagrams, [&] {
        return shown->blockCount() == 4001 && shown->lastBlock().text() == last;
    });
    if (!seconds) {
        std::printf("300 descriptions of 4,000 lines: TIMED OUT after 30 s\n");
        return;
    }
    std::printf("300 descriptions of 4,000 lines, each replacing the last: wire %.3f s, the last "
                "shown whole after %.3f s (%.2f x wire), longest turn %.0f ms\n",
                wire.seconds, *seconds, *seconds / wire.seconds, window.longestTurnMs());
}

// Seconds until 1,000 sub-vectors sent beside a path of the given depth are in the tree; nothing
// on the time-out.
std::optional<double> wideAfterDeep(const QString &folder, int depth)
{
    Window window(folder);
    window.receive("ZOL_CLIENT_ATTACH;");
    window.receive("ZOL_CLIENT_USER_DATA;me;");
    window.receive("ZOL_CLIENT_SUB_VECTOR;Arena" + QByteArray("/l").repeated(depth) + ";1;0;x;4;");
    QList<QByteArray> datagrams;
    for (int i = 0; i < 1000; ++i)
        datagrams.append("ZOL_CLIENT_SUB_VECTOR;Arena/Wide/room " + QByteArray::number(i) +
                         ";1;0;x;4;");
    VectorTree &tree = window.form().rooms().navigation().tree();
    const std::optional<double> seconds = window.blastUntil(datagrams, [&] {
        const QTreeWidgetItem *wide = tree.FindVectorNode(QStringLiteral("Arena/Wide"));
        return wide && wide->childCount() == 1000;
    });
    window.form().grab();
    if (!seconds)
        std::printf("1,000 sub-vectors after a path of %d levels: TIMED OUT after 30 s\n", depth);
    else
        std::printf("1,000 sub-vectors after a path of %d levels: longest turn %.0f ms\n", depth,
                    window.longestTurnMs());
    return seconds;
}

void deepTree(const QString &folder)
{
    // A path deep enough to slow every insert of an unbounded tree, and the deepest a datagram
    // can carry, which overflowed the stack of one.
    const std::optional<double> shallow = wideAfterDeep(folder, 1);
    if (!shallow)
        return;
    for (const char *depth : {"8,100", "32,000"}) {
        const std::optional<double> seconds =
            wideAfterDeep(folder, QByteArray(depth).replace(",", "").toInt());
        if (!seconds)
            continue;
        std::printf(
            "1,000 sub-vectors after a path of %s levels: %.3f s, %.2f x the time after one "
            "of 1 level (%.3f s)\n",
            depth, *seconds, *seconds / *shallow, *shallow);
    }
}

// Seconds for `count` SUB_VECTOR messages of distinct paths 100 levels deep, sent after `before`
// others like them.
double deepPaths(Window &window, int before, int count)
{
    QList<QByteArray> datagrams;
    for (int i = before; i < before + count; ++i) {
        QByteArray path = "Arena/p" + QByteArray::number(i);
        for (int level = 2; level < 100; ++level)
            path += "/l" + QByteArray::number(level);
        datagrams.append("ZOL_CLIENT_SUB_VECTOR;" + path + ";1;0;x;4;");
    }
    QElapsedTimer timer;
    timer.start();
    for (const QByteArray &datagram : datagrams)
        window.receive(datagram);
    QCoreApplication::processEvents();
    return double(timer.nsecsElapsed()) / 1e9;
}

void distinctDeepPaths(const QString &folder)
{
    Window window(folder);
    window.receive("ZOL_CLIENT_ATTACH;");
    window.receive("ZOL_CLIENT_USER_DATA;me;");
    const double before = Bench::peakResidentMiB();
    // The tree stops at 100,000 nodes, a thousand such paths: the ten before it against the first.
    const double first = deepPaths(window, 0, 10);
    deepPaths(window, 10, 980);
    const double last = deepPaths(window, 990, 10);
    const double past = deepPaths(window, 1000, 1000);
    std::printf("2,000 distinct paths of 100 levels: paths 990 to 999 took %.6f s, %.2f x the "
                "first ten (%.6f s); the 1,000 after them %.3f s; peak memory +%.1f MiB\n",
                last, last / first, first, past, Bench::peakResidentMiB() - before);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const QList<std::pair<QString, void (*)(const QString &)>> cases{
        {QStringLiteral("questions"), questionFlood},
        {QStringLiteral("devices"), manyDevices},
        {QStringLiteral("crowded-arena"), crowdedArena},
        {QStringLiteral("descriptions"), longDescriptions},
        {QStringLiteral("deep-tree"), deepTree},
        {QStringLiteral("deep-paths"), distinctDeepPaths},
        {QStringLiteral("large-flood"), largeFlood},
    };
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == u"--case") {
        for (const auto &[name, run] : cases) {
            if (name == arguments[2]) {
                run(folder.path());
                return 0;
            }
        }
        return 2;
    }
    int failed = 0;
    for (const auto &[name, run] : cases) {
        const std::optional<QByteArray> output =
            Bench::runInFreshProcess({QStringLiteral("--case"), name});
        if (output)
            std::fputs(output->constData(), stdout);
        else
            ++failed;
        std::fflush(stdout);
    }
    return failed == 0 ? 0 : 1;
}
