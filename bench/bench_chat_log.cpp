// What a chat line costs: adding lines to a pane that holds 10 lines and to a full one; bursts of
// 1,000 and 10,000 chat lines arriving at once through the real window, every line saved to the
// log, against the time a plain receiver needs for the same datagrams; and a crowd of 1,000 and
// 10,000 entering the user's own room, where every arrival writes a notice.

#include "arena_users.h"
#include "bench_support.h"
#include "bench_window.h"
#include "chat_log.h"
#include "clock.h"
#include "composition.h"
#include "error_guard.h"
#include "log_file.h"
#include "notification_sounds.h"
#include "tovrelui_form.h"
#include "user_list_model.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <cstdio>
#include <optional>

namespace {

// Events posted while the first pass runs are handled by the second.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Microseconds per line for `lines` more lines, with the pane shown.
double microsecondsPerLine(ChatLog &log, int lines)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < lines; ++i)
        log.AddChatLine(QStringLiteral("someone: a line of chat like any other, number %1").arg(i));
    settle();
    return double(timer.nsecsElapsed()) / 1e3 / lines;
}

// Measures ChatLog on a pane of its own, outside the window, with saving either off or on for the
// timed lines.
void linesInAFullPane(const QString &folder, bool saveLog)
{
    const SystemClock systemClock;
    const TurnClock clock(systemClock); // as the program reads it
    LogFile logFile(folder, clock);
    QPlainTextEdit pane;
    pane.resize(500, 400);
    pane.show();
    // Timestamps stay on so every line carries one. Saving stays off until a timed run.
    QAction timestamps;
    timestamps.setCheckable(true);
    timestamps.setChecked(true);
    QAction saving;
    saving.setCheckable(true);
    saving.setChecked(false);
    Bench::NoErrors errors;
    const ErrorGuard guard(errors);
    ChatLog log({.chatLogMemo = &pane,
                 .timestamps = &timestamps,
                 .saveLog = &saving,
                 .logFile = &logFile,
                 .clock = &clock,
                 .guard = &guard});

    // Ten untimed lines put about 10 lines in the pane before the first timed run, as the printed
    // line states.
    microsecondsPerLine(log, 10);
    // Saving is switched on only for the 1,000 timed lines and off while the pane is filled.
    saving.setChecked(saveLog);
    const double nearlyEmpty = microsecondsPerLine(log, 1000);
    saving.setChecked(false);
    // The pane keeps its newest lines: full, it holds as many as it keeps.
    const int fullPane = pane.maximumBlockCount() > 0 ? pane.maximumBlockCount() : 100000;
    // The pane is filled in steps of 10,000 lines until it reaches fullPane, so it may overshoot.
    // Without a maximum, 100,000 lines count as full.
    while (pane.document()->blockCount() < fullPane)
        microsecondsPerLine(log, 10000);
    saving.setChecked(saveLog);
    const double full = microsecondsPerLine(log, 1000);
    std::printf("saving %-3s: %.1f us per line with 10 lines in the pane, %.1f us with %d\n",
                saveLog ? "on" : "off", nearlyEmpty, full, fullPane);
}

int linesIn(const QTextDocument *document)
{
    // An empty document still has one block, so it counts as 0 lines.
    return document->isEmpty() ? 0 : document->blockCount();
}

int linesIn(const QString &path)
{
    QFile file(path);
    // Counts newline characters. A missing or unreadable file counts as 0.
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
}

// Sends the datagrams to a fresh window and waits until done() says it has them all; prints the
// time against the plain receiver's.
template <typename Done>
std::optional<double> burstThroughTheWindow(const char *what, const QString &folder,
                                            const QList<QByteArray> &setUp,
                                            const QList<QByteArray> &datagrams, Done done)
{
    // The wire time is measured before the window is built.
    const double wire = Bench::rawLoopback(datagrams).seconds;
    Bench::QuietWindow window(folder);
    TTovrelUIForm &form = window.form();
    const SystemClock clock;
    for (const QByteArray &datagram : setUp)
        window.receive(datagram);
    settle();
    auto *pane = form.findChild<QPlainTextEdit *>(QStringLiteral("ChatLogMemo"));
    const int linesBefore = linesIn(pane->document());
    // The log file is the one for today's date. All runs share the folder, so earlier lines are
    // counted first and subtracted.
    const QString logPath = LogFile(folder, clock).pathFor(clock.now().date());
    const int loggedBefore = linesIn(logPath);
    Bench::PaintCounter counter;
    pane->viewport()->installEventFilter(&counter);

    // done gets the number of lines added since the burst began. The wait gives up after 20 s.
    const std::optional<double> seconds = window.blastUntil(
        datagrams, [&] { return done(form, linesIn(pane->document()) - linesBefore); }, 20000);
    settle();
    if (!seconds) {
        std::printf("%s: %d datagrams, TIMED OUT after 20 s; %d lines shown, %d logged\n", what,
                    int(datagrams.size()), linesIn(pane->document()) - linesBefore,
                    linesIn(logPath) - loggedBefore);
        return std::nullopt;
    }
    std::printf("%s: %d datagrams, wire %.3f s, shown and logged after %.3f s (%.2f x wire); %d "
                "lines shown, %d logged, the pane painted %d times, longest turn %.0f ms\n",
                what, int(datagrams.size()), wire, *seconds, *seconds / wire,
                linesIn(pane->document()) - linesBefore, linesIn(logPath) - loggedBefore,
                counter.paints, window.longestTurnMs());
    return seconds;
}

void chatBursts(const QString &folder)
{
    double previous = 0;
    // previous holds the 1,000-line time for the ratio. The first time-out ends the function, so
    // no ratio is printed after a failure.
    for (const int count : {1000, 10000}) {
        QList<QByteArray> datagrams;
        for (int i = 0; i < count; ++i)
            datagrams.append("ZOL_CLIENT_CHAT;General Chat;someone;line " + QByteArray::number(i) +
                             ";");
        const QByteArray title = QByteArray::number(count) + " chat lines";
        const std::optional<double> seconds =
            burstThroughTheWindow(title.constData(), folder, {}, datagrams,
                                  [count](TTovrelUIForm &, int shown) { return shown >= count; });
        if (!seconds)
            return;
        if (previous > 0)
            std::printf("10 times the lines took %.1f times as long\n", *seconds / previous);
        previous = *seconds;
    }
}

void crowdIntoOwnRoom(const QString &folder)
{
    double previous = 0;
    for (const int count : {1000, 10000}) {
        QList<QByteArray> datagrams;
        for (int i = 0; i < count; ++i)
            datagrams.append("ZOL_CLIENT_JOINS_CHAT;Arena/me;guest" + QByteArray::number(i) + ";");
        // Attaching as "me" and entering Arena/me makes the guests join the user's own room, where
        // each arrival adds a notice.
        const QList<QByteArray> setUp = {"ZOL_CLIENT_ATTACH;", "ZOL_CLIENT_USER_DATA;me;",
                                         "ZOL_CLIENT_VECTOR;Arena/me;0;"};
        const QByteArray title = QByteArray::number(count) + " entering the own room";
        const std::optional<double> seconds = burstThroughTheWindow(
            title.constData(), folder, setUp, datagrams, [count](TTovrelUIForm &form, int shown) {
                // Needs a notice in the pane and a row in the user list for every guest.
                return shown >= count && form.rooms().arenaUsers().rows().rowCount() >= count;
            });
        if (!seconds)
            return;
        if (previous > 0)
            std::printf("10 times the crowd took %.1f times as long\n", *seconds / previous);
        previous = *seconds;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    // Lines in a full pane are timed first with saving off, then with it on; the bursts follow.
    linesInAFullPane(folder.path(), false);
    linesInAFullPane(folder.path(), true);
    chatBursts(folder.path());
    crowdIntoOwnRoom(folder.path());
    return 0;
}
