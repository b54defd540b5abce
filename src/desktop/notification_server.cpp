#include "notification_server.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// How long a notification stays, in milliseconds; the server's own default where it has one.
constexpr int kExpireDefault = -1;

} // namespace

DBusNotificationServer::DBusNotificationServer(QDBusConnection bus, QObject *parent)
    : NotificationServer(parent)
    , m_bus(std::move(bus))
{
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                  SLOT(activationToken(uint, QString)));
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                const QDBusPendingReply<QStringList> reply = *call;
                if (!reply.isError())
                    m_readsMarkup = reply.value().contains(QStringLiteral("body-markup"));
                call->deleteLater();
            });
}

void DBusNotificationServer::notify(uint replacesId, const DesktopNotice &notice,
                                    std::function<void(uint id)> shown)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), QStringLiteral("org.tovrelui.TovrelUI")},
        {QStringLiteral("category"), notice.category}};
    call << QStringLiteral("TovrelUI") << replacesId << QStringLiteral("org.tovrelui.TovrelUI")
         << notice.summary << notice.body
         << QStringList{QStringLiteral("default"), QStringLiteral("Open")} << hints
         << kExpireDefault;
    // A missing or slow server changes nothing: the call is answered, or not, later.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [shown = std::move(shown)](QDBusPendingCallWatcher *answer) {
                const QDBusPendingReply<uint> reply = *answer;
                if (shown)
                    shown(reply.isError() ? 0 : reply.value());
                answer->deleteLater();
            });
}

void DBusNotificationServer::activationToken(uint id, const QString &token)
{
    // Sent just before ActionInvoked for the same notification.
    m_tokens.insert(id, token);
}

void DBusNotificationServer::actionInvoked(uint id, const QString &action)
{
    const QString token = m_tokens.take(id);
    if (action == u"default")
        Q_EMIT activated(id, token);
}
