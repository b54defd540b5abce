#include "notification_server.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QVariantMap>

#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kIconName = QStringLiteral("org.tovrelui.TovrelUI");
// How long a notification stays, in milliseconds; the server's own default where it has one.
constexpr int kExpireDefault = -1;
constexpr int kPictureSize = 48;

} // namespace

// A picture as the notification hint "image-data" carries it: (iiibiiay), width, height, bytes
// a row, alpha, bits a sample, samples a pixel, and the RGBA bytes.
struct NotificationPicture {
    QImage rgba;
};
Q_DECLARE_METATYPE(NotificationPicture)

QDBusArgument &operator<<(QDBusArgument &argument, const NotificationPicture &picture)
{
    const QImage &image = picture.rgba;
    argument.beginStructure();
    argument << image.width() << image.height() << int(image.bytesPerLine()) << true << 8 << 4
             << QByteArray(reinterpret_cast<const char *>(image.constBits()),
                           qsizetype(image.sizeInBytes()));
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, NotificationPicture &)
{
    return argument; // only ever sent
}

namespace {

// The program's own picture, for a build that is not installed: the desktop finds no icon by
// the program's name then.
QVariant ownPictureHint()
{
    if (QIcon::hasThemeIcon(kIconName))
        return {};
    const QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull())
        return {};
    qDBusRegisterMetaType<NotificationPicture>();
    const QImage image = icon.pixmap(QSize(kPictureSize, kPictureSize), 1.0)
                             .toImage()
                             .convertToFormat(QImage::Format_RGBA8888);
    return QVariant::fromValue(NotificationPicture{image});
}

} // namespace

QString NotificationServer::bodyFor(const QString &plain, bool readsMarkup)
{
    return readsMarkup ? plain.toHtmlEscaped() : plain;
}

QString MarkupFree(const QString &plain)
{
    QString text = plain;
    text.replace(u'<', QChar(0xFF1C));
    text.replace(u'>', QChar(0xFF1E));
    text.replace(u'&', QChar(0xFF06));
    return text;
}

DBusNotificationServer::DBusNotificationServer(QDBusConnection bus, QObject *parent)
    : NotificationServer(parent)
    , m_bus(std::move(bus))
{
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                  SLOT(actionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActivationToken"), this,
                  SLOT(activationToken(uint, QString)));
    auto *watcher =
        new QDBusServiceWatcher(kService, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        ++m_serverGeneration;
        m_readsMarkup.reset();
        m_asking = false;
        askCapabilities();
    });
    askCapabilities();
}

void DBusNotificationServer::askCapabilities()
{
    if (m_asking)
        return;
    m_asking = true;
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                            QStringLiteral("GetCapabilities"));
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(ask, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation = m_serverGeneration](QDBusPendingCallWatcher *call) {
                call->deleteLater();
                if (generation != m_serverGeneration)
                    return; // the server changed meanwhile; its successor is being asked
                m_asking = false;
                const QDBusPendingReply<QStringList> reply = *call;
                if (!reply.isError())
                    m_readsMarkup = reply.value().contains(QStringLiteral("body-markup"));
                // Without an answer, what waits goes out escaped: text shown with its escapes
                // is better than markup read.
                const bool markup = m_readsMarkup.value_or(true);
                for (Waiting &waiting : std::exchange(m_waiting, {}))
                    send(waiting.replacesId, waiting.notice, markup, std::move(waiting.shown));
            });
}

void DBusNotificationServer::notify(uint replacesId, const DesktopNotice &notice,
                                    std::function<void(uint id)> shown)
{
    if (m_readsMarkup) {
        send(replacesId, notice, *m_readsMarkup, std::move(shown));
        return;
    }
    if (m_waiting.size() >= kMostWaiting) {
        if (shown)
            shown(0);
        return;
    }
    m_waiting.append({replacesId, notice, std::move(shown)});
    askCapabilities();
}

void DBusNotificationServer::send(uint replacesId, const DesktopNotice &notice, bool readsMarkup,
                                  std::function<void(uint id)> shown)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints{{QStringLiteral("desktop-entry"), kIconName},
                      {QStringLiteral("category"), notice.category}};
    if (!m_ownPicture)
        m_ownPicture = ownPictureHint();
    if (m_ownPicture->isValid())
        hints.insert(QStringLiteral("image-data"), *m_ownPicture);
    call << QStringLiteral("TovrelUI") << replacesId << kIconName << MarkupFree(notice.summary)
         << bodyFor(notice.body, readsMarkup) << QStringList{QStringLiteral("default"), tr("開く")}
         << hints << kExpireDefault;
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
