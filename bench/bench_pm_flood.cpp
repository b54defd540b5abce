// A flood of private messages at full speed into the real window: 2,000 from 20 peers, and 500
// from 500 different peers (500 conversation windows), every one logged. Prints the time until
// the last is handled against the time a plain receiver needs, and the peak memory; then checks
// that every message was shown, in its conversation window or in the chat pane, and logged in
// order.

#include "bench_support.h"
#include "bench_window.h"
#include "chat_log.h"
#include "clock.h"
#include "composition.h"
#include "error_guard.h"
#include "log_file.h"
#include "notification_sounds.h"
#include "private_messages.h"
#include "tovrelui_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <optional>

namespace {

// The processor time this thread has used: unlike the wall clock, others' work on a shared
// machine hardly moves it.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

int shownMessages(const QString &text)
{
    return int(text.count(QStringLiteral("message number ")));
}

void flood(int messages, int peers)
{
    QTemporaryDir folder;
    QList<QByteArray> datagrams;
    for (int i = 0; i < messages; ++i)
        datagrams.append("ZOL_CLIENT_PM;peer" + QByteArray::number(1000 + i % peers) +
                         ";message number " + QByteArray::number(i) + ";");
    const double wire = Bench::rawLoopback(datagrams).seconds;

    Bench::QuietWindow window(folder.path());
    TTovrelUIForm &form = window.form();
    const SystemClock clock;
    const QString log = LogFile(folder.path(), clock).pathFor(clock.now().date());

    PrivateMessages &pms = form.rooms().privateMessages();
    int handled = 0;
    QObject::connect(&pms, &PrivateMessages::messageReceived, [&handled] { ++handled; });
    const double cpuBefore = threadCpuMs();
    const std::optional<double> seconds = window.blastUntil(
        datagrams, [&] { return handled == messages; }, 60000);
    const double cpuMs = threadCpuMs() - cpuBefore;
    QCoreApplication::processEvents();
    if (!seconds) {
        std::printf("%5d PMs from %3d peers: TIMED OUT after 60 s, %d handled\n", messages, peers,
                    handled);
        return;
    }
    int shown = 0;
    for (TPrivateMessageForm *conversation : pms.PrivateMessageWindows())
        shown += shownMessages(conversation->flushedMemo()->toPlainText());
    form.rooms().chatLog().showPendingLines();
    shown += shownMessages(
        form.findChild<QPlainTextEdit *>(QStringLiteral("ChatLogMemo"))->toPlainText());

    // In order: each peer's lines in the order they were sent.
    QFile file(log);
    file.open(QIODevice::ReadOnly);
    const QList<QByteArray> lines = file.readAll().split('\n');
    bool inOrder = true;
    for (int i = 0; i < messages && i < lines.size(); ++i)
        inOrder = inOrder && lines[i].contains(" (PM): message number " + QByteArray::number(i));
    const bool complete = shown == messages && int(lines.size()) - 1 == messages && inOrder;
    std::printf("%5d PMs from %3d peers: wire %.3f s, all handled after %.3f s (%.2f x wire); "
                "%d shown, %d logged %s, %d windows, peak memory %.1f MiB, longest turn %.0f ms, "
                "window's thread busy %.0f ms%s\n",
                messages, peers, wire, *seconds, *seconds / wire, shown, int(lines.size()) - 1,
                inOrder ? "in order" : "OUT OF ORDER", int(pms.PrivateMessageWindows().size()),
                Bench::peakResidentMiB(), window.longestTurnMs(), cpuMs,
                complete ? "" : " -- FAILED: messages missing");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // One case alone, "messages peers", for a profiler.
    if (argc == 3) {
        flood(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt());
        return 0;
    }
    flood(2000, 20);
    flood(500, 500);
    return 0;
}
