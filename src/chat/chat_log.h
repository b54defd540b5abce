#pragma once

#include "chat_line_sink.h"
#include "subsystem.h"

#include <QDateTime>
#include <QFont>
#include <QObject>
#include <QStringList>

class BatchedMemo;
class Clock;
class ErrorGuard;
class LogFile;
class QAction;
class QPlainTextEdit;
class QWidget;

// The chat pane and the day's log file that mirrors it. A line is logged at once; the pane takes
// the lines of one turn of the event loop in one go, so a burst costs one edit, not one per line.
class ChatLog : public QObject, public Subsystem, public ChatLineSink {
    Q_OBJECT

public:
    struct Collaborators {
        QPlainTextEdit *chatLogMemo = nullptr;
        QAction *timestamps = nullptr;
        QAction *saveLog = nullptr;
        LogFile *logFile = nullptr;
        const Clock *clock = nullptr;
        const ErrorGuard *guard = nullptr;
    };

    explicit ChatLog(const Collaborators &with, QObject *parent = nullptr);

    void bindActions(ActionTable &actions) override;
    void sessionActiveChanged(bool active) override;

    // A line the log file cannot take is counted by it, and its failure told once (notice).
    bool AddChatLine(const QString &text) override;
    // A line of the program's own about itself: in the pane, not in the log.
    void AddNoticeLine(const QString &text);

    void clearContents();
    // Opens the font dialog without waiting for it; what is chosen applies to the pane only.
    void chooseFont(QWidget *dialogParent);
    void applyFont(const QFont &font, const QColor &colour);
    // Shows the lines added since the last turn of the event loop now.
    void showPendingLines();

    static QFont defaultFont();

Q_SIGNALS:
    // Something the user must read in the status bar; its line is in the pane already.
    void notice(const QString &text);

private:
    QString paneLine(const QString &text, const QDateTime &now);
    void logWritingFailed(const QString &folder, const QString &reason);
    void logWritingResumed(qint64 lostLines);

    Collaborators m_with;
    BatchedMemo *m_pane;
    QTime m_stampTime;
    QString m_stamp; // "[hh:mm]" of m_stampTime
};
