#pragma once

#include <QDateTime>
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
// Each line is appended on its own (the file is opened and closed for it), so nothing is lost if
// the program dies and other programs may read the file meanwhile.
//
// A line is written whole or not at all: the file always ends with a line break. A failure is
// told once; the lines meanwhile are counted, not tried one by one against a full or read-only
// disk, and the disk is tried again at most every kRetryInterval.
class LogFile : public QObject {
    Q_OBJECT

public:
    static constexpr int kRetryIntervalSeconds = 10;

    // An empty appDataFolder (no usable home) turns logging off; that is told at the first line.
    LogFile(QString appDataFolder, const Clock &clock, QObject *parent = nullptr);

    // False when the line could not be written.
    bool AppendLogLine(const QString &text);
    // The same, stamped with a time the caller has just read from the clock.
    bool AppendLogLine(const QString &text, const QDateTime &now);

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
    // Throws IoError.
    void write(const QString &text, const QDateTime &now);
    bool mayTryNow(const QDateTime &now) const;

    QString m_appDataFolder;
    const Clock &m_clock;
    bool m_failing = false;
    QDateTime m_failedAt;
    qint64 m_lostLines = 0;
};

// "hh:nn": the hour 00 to 23 and the minutes, both with a leading zero.
QString TimeStamp(const QTime &time);
