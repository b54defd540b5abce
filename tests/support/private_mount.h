#pragma once

#include <QString>
#include <QStringList>

// File-system faults for a test: a tiny file system or a read-only folder, mounted in a mount
// namespace of the test's own, so nothing outside the test sees them. It needs the privilege to
// mount (the suite runs as root in CI); each call tells why it could not, so the test can skip.
class PrivateMount {
public:
    PrivateMount() = default;
    ~PrivateMount();
    PrivateMount(const PrivateMount &) = delete;
    PrivateMount &operator=(const PrivateMount &) = delete;

    // Empty when done, else the reason.
    QString tmpfs(const QString &folder, qint64 bytes);
    QString readOnly(const QString &folder);

private:
    QStringList m_mounted;
};
