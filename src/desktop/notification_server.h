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
    QString summary; // plain text
    QString body;    // plain text
    QString category;
};

// A text that no desktop reads as markup: notification summaries and tray tool tips are meant as
// plain text, yet some servers and tray hosts read markup in them, so the characters of markup
// become their full-width look-alikes.
QString MarkupFree(const QString &plain);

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

    // The body as a server reads it that reads markup in bodies, or not.
    static QString bodyFor(const QString &plain, bool readsMarkup);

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
};

// org.freedesktop.Notifications on a bus, asked asynchronously. What the server reads is asked
// again whenever another server takes the name (one that starts after the program, at a login),
// and a notice waits for the answer; without one, its body is escaped.
class DBusNotificationServer : public NotificationServer {
    Q_OBJECT

public:
    // Notices that wait for the server's capabilities at most; past them, the server refuses.
    static constexpr int kMostWaiting = 32;

    explicit DBusNotificationServer(QDBusConnection bus, QObject *parent = nullptr);

    void notify(uint replacesId, const DesktopNotice &notice,
                std::function<void(uint id)> shown) override;

private slots:
    void actionInvoked(uint id, const QString &action);
    void activationToken(uint id, const QString &token);

private:
    struct Waiting {
        uint replacesId;
        DesktopNotice notice;
        std::function<void(uint id)> shown;
    };
    void askCapabilities();
    void send(uint replacesId, const DesktopNotice &notice, bool readsMarkup,
              std::function<void(uint id)> shown);

    QDBusConnection m_bus;
    std::optional<bool> m_readsMarkup; // unknown until the present server has said
    bool m_asking = false;
    quint64 m_serverGeneration = 0; // an answer of a server that has gone since is not taken
    QList<Waiting> m_waiting;
    QHash<uint, QString> m_tokens;
    // The "image-data" hint, once it is known whether one is needed (invalid: none).
    std::optional<QVariant> m_ownPicture;
};
