#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// One notification as the desktop shows it.
struct DesktopNotice {
    QString summary;
    QString body; // plain text
    QString category;
};

// The desktop's notification server, as the program uses it: it may be missing, slow or refuse,
// and nothing waits for it.
class NotificationServer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows the notice in place of the one `replacesId` names (0: a new one); `shown` gets the
    // server's id for it later, or 0 where the server refused. A server that never answers
    // never calls it.
    virtual void notify(uint replacesId, const DesktopNotice &notice,
                        std::function<void(uint id)> shown) = 0;
    // Whether the server reads markup in bodies, as far as it has said.
    virtual bool readsMarkup() const = 0;

signals:
    // The user clicked the notice (its default action), with the activation token the server
    // sent for it, if any.
    void activated(uint id, const QString &activationToken);
};

// Where there is no desktop to tell: every notice is dropped.
class NoNotificationServer final : public NotificationServer {
public:
    using NotificationServer::NotificationServer;
    void notify(uint, const DesktopNotice &, std::function<void(uint)>) override {}
    bool readsMarkup() const override { return false; }
};

// org.freedesktop.Notifications on a bus, asked asynchronously.
class DBusNotificationServer : public NotificationServer {
    Q_OBJECT

public:
    explicit DBusNotificationServer(QDBusConnection bus, QObject *parent = nullptr);

    void notify(uint replacesId, const DesktopNotice &notice,
                std::function<void(uint id)> shown) override;
    bool readsMarkup() const override { return m_readsMarkup; }

private slots:
    void actionInvoked(uint id, const QString &action);
    void activationToken(uint id, const QString &token);

private:
    QDBusConnection m_bus;
    bool m_readsMarkup = false;
    QHash<uint, QString> m_tokens;
    // The "image-data" hint, once it is known whether one is needed (invalid: none).
    std::optional<QVariant> m_ownPicture;
};
