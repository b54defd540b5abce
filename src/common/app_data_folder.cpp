#include "app_data_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A home of "/" or a relative one would put the program's files where they do not belong.
bool usableFolder(const QString &path)
{
    return QDir::isAbsolutePath(path) && QDir::cleanPath(path) != u"/";
}

qint64 ownerOfNearestFolder(const QString &path)
{
    QString folder = QDir::cleanPath(path);
    for (;;) {
        struct stat status {};
        if (::stat(QFile::encodeName(folder).constData(), &status) == 0)
            return S_ISDIR(status.st_mode) ? qint64(status.st_uid) : -1;
        if (errno != ENOENT && errno != ENOTDIR)
            return -1;
        const QString parent = QFileInfo(folder).path();
        if (parent == folder)
            return -1;
        folder = parent;
    }
}

} // namespace

QString DataFolderFrom(const DataFolderSources &sources)
{
    QString base;
    if (usableFolder(sources.xdgDataHome))
        base = sources.xdgDataHome;
    else if (usableFolder(sources.home))
        base = sources.home + QStringLiteral("/.local/share");
    else if (usableFolder(sources.passwordHome))
        base = sources.passwordHome + QStringLiteral("/.local/share");
    else
        return {};
    base = QDir::cleanPath(base);
    // The nearest folder that exists must be the user's own, or another user could read the
    // logs or put a link where they are written.
    if (sources.ownerOf(base) != qint64(sources.user))
        return {};
    return base + QStringLiteral("/TovrelUI");
}

QString AppDataFolder()
{
    const passwd *entry = ::getpwuid(::getuid());
    return DataFolderFrom({
        .xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME"),
        .home = qEnvironmentVariable("HOME"),
        .passwordHome = entry && entry->pw_dir ? QFile::decodeName(entry->pw_dir) : QString(),
        .user = ::getuid(),
        .ownerOf = ownerOfNearestFolder,
    });
}
