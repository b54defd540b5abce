#include "log_file.h"

#include "clock.h"
#include "line_breaks.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The lines of the text, each on a line of the log that begins with the stamp. The lines after
// the first are indented by a TAB, so that no text can put a line into the log that looks like a
// message of its own.
QString stampedLines(const QString &stamp, const QString &text)
{
    QString lines = WithLineFeeds(text);
    lines.replace(u'\n', kLineBreak + stamp + u'\t');
    return stamp + lines + kLineBreak;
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
    try {
        write(text, now);
    } catch (const IoError &error) {
        ++m_lostLines;
        if (!m_failing) {
            m_failing = true;
            Q_EMIT writingFailed(m_appDataFolder.isEmpty() ? QString() : folder(),
                                 QString::fromLocal8Bit(std::strerror(error.systemErrorCode())));
        }
        m_failedAt = now;
        return false;
    }
    if (m_failing) {
        m_failing = false;
        Q_EMIT writingResumed(std::exchange(m_lostLines, 0));
    }
    return true;
}

bool LogFile::mayTryNow(const QDateTime &now) const
{
    // Without a data folder the log would land at the root of the file system: never again.
    if (m_appDataFolder.isEmpty())
        return false;
    // A clock set back must not stop the log for as long.
    return now < m_failedAt || m_failedAt.secsTo(now) >= kRetryIntervalSeconds;
}

void LogFile::write(const QString &text, const QDateTime &now)
{
    if (m_appDataFolder.isEmpty())
        fail(QStringLiteral("cannot write the chat log"), QStringLiteral("(no data folder)"),
             ENOENT);

    const QString path = pathFor(now.date());
    const QByteArray line = stampedLines(u'[' + TimeStamp(now.time()) + u']', text).toUtf8();

    const QByteArray encodedPath = QFile::encodeName(path);
    int fd = openForAppending(encodedPath);
    if (fd < 0 && errno == ENOENT) {
        // The folder is made when it is missing, not looked for before every line.
        makeFolder(folder());
        fd = openForAppending(encodedPath);
    }
    if (fd < 0)
        fail(QStringLiteral("cannot open the chat log"), path, errno);
    // What a short write leaves is cut off again, so the next line does not join a torn one.
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int code = errno;
        ::close(fd);
        fail(QStringLiteral("cannot write the chat log"), path, code);
    }
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + written, size_t(line.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int code = errno;
            if (written > 0) {
                [[maybe_unused]] const int cut = ::ftruncate(fd, before.st_size);
            }
            ::close(fd);
            fail(QStringLiteral("cannot write the chat log"), path, code);
        }
        written += n;
    }
    if (::close(fd) != 0)
        fail(QStringLiteral("cannot write the chat log"), path, errno);
}

QString TimeStamp(const QTime &time)
{
    // By hand: the formatter's locale machinery costs more than the rest of a chat line.
    const char16_t stamp[] = {char16_t(u'0' + time.hour() / 10), char16_t(u'0' + time.hour() % 10),
                              u':', char16_t(u'0' + time.minute() / 10),
                              char16_t(u'0' + time.minute() % 10)};
    return QString(reinterpret_cast<const QChar *>(stamp), 5);
}
