#pragma once

#include "turn_end_call.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <stdexcept>

class Clock;

// A write to disk failed; the message names the failure and its system error code.
class IoError : public std::runtime_error {
public:
    IoError(const QString &message, int systemErrorCode);
    int systemErrorCode() const { return m_systemErrorCode; }

private:
    int m_systemErrorCode;
};

// The daily chat log: one file per day under the data folder, one time-stamped line per event.
// The day's file stays open while the day lasts; the lines of one turn of the event loop go into
// it with one write at the end of that turn, so a line is on disk before the program waits for
// the next datagram, and other programs may read the file meanwhile. The file is opened anew when
// the day changes, when the file at its path is no longer the one held (the folder was moved or
// deleted), and after a failed write.
//
// A line is written whole or not at all: the file always ends with a line break. A failure is
// told once; the lines meanwhile are counted, not tried one by one against a full or read-only
// disk, and the disk is tried again at most every kRetryInterval.
class LogFile : public QObject {
    Q_OBJECT

public:
    static constexpr int kRetryIntervalSeconds = 10;
    // A turn's lines past this many bytes are written at once: a flood of texts made of line
    // breaks, each its own stamped line, must not pile up in memory.
    static constexpr qsizetype kMostWaitingBytes = 256 * 1024;

    // An empty appDataFolder (no usable home) turns logging off; that is told at the first line.
    LogFile(QString appDataFolder, const Clock &clock, QObject *parent = nullptr);
    ~LogFile() override;

    // False when the line cannot be written: the log is failing, or its file cannot be opened.
    // A line taken is written at the end of this turn of the event loop (or by flush()).
    bool AppendLogLine(const QString &text);
    // The same, stamped with a time the caller has just read from the clock.
    bool AppendLogLine(const QString &text, const QDateTime &now);
    // Writes the lines taken so far now; false where they could not be written.
    bool flush();

    QString folder() const;
    QString pathFor(const QDate &date) const;
    bool failing() const { return m_failing; }
    qint64 lostLines() const { return m_lostLines; }

Q_SIGNALS:
    // Writing has begun to fail; reason is the system's. An empty folder: there is none.
    void writingFailed(const QString &folder, const QString &reason);
    // Writing works again; lostLines could not be written meanwhile.
    void writingResumed(qint64 lostLines);

private:
    // Throw IoError.
    void openFor(const QDate &day);
    void writePending();
    void closeFile();
    bool mayTryNow(const QDateTime &now) const;
    void failed(const IoError &error, qint64 lines, const QDateTime &at);

    QString m_appDataFolder;
    const Clock &m_clock;
    int m_fd = -1;
    QDate m_openDay;
    QByteArray m_openPath;
    QByteArray m_pending;           // whole lines, each ending in CR LF
    QList<qsizetype> m_pendingEnds; // where each message's lines end in m_pending
    QDateTime m_pendingSince;       // the time of the first line waiting
    TurnEndCall m_flushAtTurnEnd{[this] { flush(); }};
    bool m_failing = false;
    QDateTime m_failedAt;
    qint64 m_lostLines = 0;
};

// "hh:nn": the hour 00 to 23 and the minutes, both with a leading zero.
QString TimeStamp(const QTime &time);
