/*
 * Makes file-system faults for tests through Linux mount calls, after moving the process into its
 * own mount namespace. That namespace is entered once per process and the result is cached. Each
 * successful mount records its folder so the destructor can detach them in reverse order.
 */
#include "private_mount.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>

namespace {

QString systemError(const char *what)
{
    // Reads errno when called, so it must come right after the failing call.
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

// Once per process: the test's mounts stay its own, and leave with it.
QString enterOwnNamespace()
{
    // A static local is initialised once, so later calls get the same cached result, a failure
    // included.
    static const QString refused = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return systemError("unshare");
        // Making the whole tree private keeps the test's mounts from propagating back to the
        // parent namespace.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return systemError("mount --make-rprivate");
        return QString();
    }();
    return refused;
}

} // namespace

PrivateMount::~PrivateMount()
{
    // Newest first, so a mount inside another comes off before the one under it; MNT_DETACH lets a
    // busy mount go lazily.
    for (auto it = m_mounted.crbegin(); it != m_mounted.crend(); ++it)
        ::umount2(QFile::encodeName(*it).constData(), MNT_DETACH);
}

QString PrivateMount::tmpfs(const QString &folder, qint64 bytes)
{
    if (const QString refused = enterOwnNamespace(); !refused.isEmpty())
        return refused;
    const QByteArray path = QFile::encodeName(folder);
    // For bytes 65536 this gives "size=65536,mode=0700".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tovrel-test", path.constData(), "tmpfs", 0, options.constData()) != 0)
        return systemError("mount -t tmpfs");
    m_mounted.append(folder);
    return {};
}

QString PrivateMount::readOnly(const QString &folder)
{
    if (const QString refused = enterOwnNamespace(); !refused.isEmpty())
        return refused;
    const QByteArray path = QFile::encodeName(folder);
    // Binding the folder onto itself makes it a mount point that can then be remounted alone.
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0)
        return systemError("mount --bind");
    // Recorded before the remount, so the bind is undone even if making it read-only fails.
    m_mounted.append(folder);
    if (::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return systemError("mount -o remount,ro");
    return {};
}
