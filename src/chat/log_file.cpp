#include "log_file.h"

#include "clock.h"
#include "line_breaks.h"

#include <QDir>
#include <QSignalBlocker>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The lines of the text, each on a line of the log that begins with the stamp, added to the
// UTF-8 waiting to be written. The lines after the first are indented by a TAB, so that no text
// can put a line into the log that looks like a message of its own. Written straight into the
// buffer: a burst logs thousands of lines a turn.
void appendStampedLines(QByteArray &out, const QTime &time, const QString &text)
{
    const char stamp[] = {'[', char('0' + time.hour() / 10),   char('0' + time.hour() % 10),
                          ':', char('0' + time.minute() / 10), char('0' + time.minute() % 10),
                          ']'};
    const QString lines = WithLineFeeds(text);
    const QStringView all(lines);
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = all.indexOf(u'\n', start);
        out.append(stamp, sizeof stamp);
        if (start > 0)
            out.append('\t');
        out.append(all.sliced(start, (end < 0 ? all.size() : end) - start).toUtf8());
        out.append("\r\n", 2);
        if (end < 0)
            return;
        start = end + 1;
    }
}

[[noreturn]] void fail(const QString &what, const QString &path, int code)
{
    throw IoError(QStringLiteral("I/O error %1: %2 %3 (%4)")
                      .arg(code)
                      .arg(what, path, QString::fromLocal8Bit(std::strerror(code))),
                  code);
}

void makeFolder(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST)
        return;
    // Parents are missing (a first run, or the folder was deleted meanwhile).
    QDir().mkpath(folder);
}

int openForAppending(const QByteArray &path)
{
    return ::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

} // namespace

IoError::IoError(const QString &message, int systemErrorCode)
    : std::runtime_error(message.toStdString())
    , m_systemErrorCode(systemErrorCode)
{}

LogFile::LogFile(QString appDataFolder, const Clock &clock, QObject *parent)
    : QObject(parent)
    , m_appDataFolder(std::move(appDataFolder))
    , m_clock(clock)
{}

LogFile::~LogFile()
{
    // Whoever listens may be gone already; the lines still go to disk.
    const QSignalBlocker quiet(this);
    flush();
    closeFile();
}

QString LogFile::folder() const
{
    return m_appDataFolder + QStringLiteral("/Logs");
}

QString LogFile::pathFor(const QDate &date) const
{
    return folder() + u'/' + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log");
}

bool LogFile::AppendLogLine(const QString &text)
{
    return AppendLogLine(text, m_clock.now());
}

bool LogFile::AppendLogLine(const QString &text, const QDateTime &now)
{
    if (m_failing && !mayTryNow(now)) {
        ++m_lostLines;
        return false;
    }
    // A line of the next day goes into the next day's file, after the lines of this one.
    if (!m_pending.isEmpty() && now.date() != m_openDay)
        flush();
    try {
        if (m_appDataFolder.isEmpty())
            fail(QStringLiteral("cannot write the chat log"), QStringLiteral("(no data folder)"),
                 ENOENT);
        if (m_fd < 0 || m_openDay != now.date())
            openFor(now.date());
    } catch (const IoError &error) {
        failed(error, 1, now);
        return false;
    }
    if (m_pending.isEmpty())
        m_pendingSince = now;
    appendStampedLines(m_pending, now.time(), text);
    m_pendingEnds.append(m_pending.size());
    if (m_pending.size() >= kMostWaitingBytes)
        return flush();
    // Behind the turn's other work: it runs before the loop waits again.
    m_flushAtTurnEnd.request();
    return true;
}

bool LogFile::flush()
{
    if (m_pending.isEmpty())
        return !m_failing;
    try {
        writePending();
    } catch (const IoError &error) {
        const qint64 unwritten = m_pendingEnds.size();
        m_pending.clear();
        m_pendingEnds.clear();
        closeFile();
        failed(error, unwritten, m_pendingSince);
        return false;
    }
    if (m_failing) {
        m_failing = false;
        Q_EMIT writingResumed(std::exchange(m_lostLines, 0));
    }
    return true;
}

void LogFile::failed(const IoError &error, qint64 lines, const QDateTime &at)
{
    m_lostLines += lines;
    if (!m_failing) {
        m_failing = true;
        Q_EMIT writingFailed(m_appDataFolder.isEmpty() ? QString() : folder(),
                             QString::fromLocal8Bit(std::strerror(error.systemErrorCode())));
    }
    m_failedAt = at;
}

bool LogFile::mayTryNow(const QDateTime &now) const
{
    // Without a data folder the log would land at the root of the file system: never again.
    if (m_appDataFolder.isEmpty())
        return false;
    // A clock set back must not stop the log for as long.
    return now < m_failedAt || m_failedAt.secsTo(now) >= kRetryIntervalSeconds;
}

void LogFile::openFor(const QDate &day)
{
    closeFile();
    const QString path = pathFor(day);
    const QByteArray encodedPath = QFile::encodeName(path);
    int fd = openForAppending(encodedPath);
    if (fd < 0 && errno == ENOENT) {
        // The folder is made when it is missing, not looked for before every open.
        makeFolder(folder());
        fd = openForAppending(encodedPath);
    }
    if (fd < 0)
        fail(QStringLiteral("cannot open the chat log"), path, errno);
    m_fd = fd;
    m_openDay = day;
    m_openPath = encodedPath;
}

void LogFile::closeFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void LogFile::writePending()
{
    const QString path = QFile::decodeName(m_openPath);
    struct stat held {};
    struct stat named {};
    // The file held must still be the one the day's path names: the folder may have been moved
    // or deleted meanwhile, and lines written to a file nobody can find are lost.
    const bool same = m_fd >= 0 && ::fstat(m_fd, &held) == 0 &&
                      ::stat(m_openPath.constData(), &named) == 0 && held.st_dev == named.st_dev &&
                      held.st_ino == named.st_ino;
    if (!same) {
        openFor(m_openDay);
        if (::fstat(m_fd, &held) != 0)
            fail(QStringLiteral("cannot write the chat log"), path, errno);
    }
    qsizetype written = 0;
    while (written < m_pending.size()) {
        const ssize_t n =
            ::write(m_fd, m_pending.constData() + written, size_t(m_pending.size() - written));
        if (n >= 0) {
            written += n;
            continue;
        }
        if (errno == EINTR)
            continue;
        const int code = errno;
        // The messages written whole stay; what a short write left of the next is cut off
        // again, so the next line does not join a torn one.
        qsizetype whole = 0;
        qsizetype wholeMessages = 0;
        while (wholeMessages < m_pendingEnds.size() && m_pendingEnds[wholeMessages] <= written)
            whole = m_pendingEnds[wholeMessages++];
        if (written > whole) {
            [[maybe_unused]] const int cut = ::ftruncate(m_fd, held.st_size + whole);
        }
        m_pendingEnds.remove(0, wholeMessages);
        fail(QStringLiteral("cannot write the chat log"), path, code);
    }
    m_pending.clear();
    m_pendingEnds.clear();
}

QString TimeStamp(const QTime &time)
{
    // By hand: the formatter's locale machinery costs more than the rest of a chat line.
    const char16_t stamp[] = {char16_t(u'0' + time.hour() / 10), char16_t(u'0' + time.hour() % 10),
                              u':', char16_t(u'0' + time.minute() / 10),
                              char16_t(u'0' + time.minute() % 10)};
    return QString(reinterpret_cast<const QChar *>(stamp), 5);
}
