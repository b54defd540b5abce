#include "desktop_notifications.h"

#include "line_breaks.h"
#include "notification_server.h"

namespace {

bool isInFront(const QWidget *window)
{
    return window && window->isVisible() && window->isActiveWindow();
}

} // namespace

DesktopNotifications::DesktopNotifications(NotificationServer &server, QObject *parent)
    : QObject(parent)
    , m_server(server)
{
    m_second.setSingleShot(true);
    m_second.setInterval(1000);
    connect(&m_second, &QTimer::timeout, this, &DesktopNotifications::endOfSecond);
    connect(&m_server, &NotificationServer::activated, this, [this](uint id, const QString &token) {
        const auto opener = m_openers.constFind(id);
        if (opener != m_openers.cend() && *opener)
            (*opener)(token);
    });
}

QString DesktopNotifications::bodyFor(const QString &text) const
{
    const QString shown = WithFewMarks(text);
    return shown.size() > kMostBodyCharacters ? shown.left(kMostBodyCharacters) + QChar(0x2026)
                                              : shown;
}

QString DesktopNotifications::countedSummary(int messages, int people)
{
    const QString counted = tr("新着メッセージ %n 件", nullptr, messages);
    const QString from = tr("%n 人", nullptr, people);
    return tr("%2から%1").arg(counted, from);
}

void DesktopNotifications::messageArrived(const QString &sender, const QString &text,
                                          QWidget *window, Opener open)
{
    if (isInFront(window))
        return;
    post({QStringLiteral("pm:") + sender, tr("%1 さんからのプライベートメッセージ").arg(sender),
          bodyFor(text), QStringLiteral("im.received"), std::move(open)},
         true);
}

void DesktopNotifications::invitationArrived(const QString &inviter, const QString &vector,
                                             const QString &message, QWidget *window, Opener open)
{
    if (isInFront(window))
        return;
    const QString body = message.isEmpty() ? vector : vector + QStringLiteral("\n") + message;
    post({QStringLiteral("invite:") + inviter, tr("%1 さんから招待状が届きました").arg(inviter),
          bodyFor(body), QStringLiteral("im.received"), std::move(open)},
         false);
}

void DesktopNotifications::contactCameOnline(const QString &qtag, QWidget *window, Opener open)
{
    if (isInFront(window))
        return;
    post({QStringLiteral("online:") + qtag, tr("%1 さんがオンラインになりました").arg(qtag),
          QString(), QStringLiteral("presence.online"), std::move(open)},
         false);
}

void DesktopNotifications::post(const Pending &notice, bool isMessage)
{
    if (!m_second.isActive()) {
        m_second.start();
        m_shownThisSecond = 0;
    }
    // A peer who already has a notification this second has it replaced, which costs the
    // desktop nothing new.
    if (m_shownThisSecond < kMostPerSecond || m_idByKey.contains(notice.key)) {
        if (!m_idByKey.contains(notice.key))
            ++m_shownThisSecond;
        show(notice);
        return;
    }
    if (isMessage) {
        ++m_countedMessages;
        m_countedPeers.insert(notice.key);
        m_countedOpen = notice.open;
    }
}

void DesktopNotifications::show(const Pending &notice)
{
    // One call at a time for each peer: what comes meanwhile waits, the newest only, and
    // replaces the notification once the server has told its id.
    if (m_inFlight.contains(notice.key)) {
        m_latest.insert(notice.key, notice);
        return;
    }
    m_inFlight.insert(notice.key);
    const uint replaces = m_idByKey.value(notice.key);
    m_idByKey.insert(notice.key, replaces);
    m_server.notify(replaces, {notice.summary, notice.body, notice.category},
                    [this, key = notice.key, open = notice.open](uint id) {
                        m_inFlight.remove(key);
                        if (id == 0) { // refused: the next message tries anew
                            m_latest.remove(key);
                            return;
                        }
                        m_idByKey.insert(key, id);
                        m_openers.insert(id, open);
                        if (m_latest.contains(key))
                            show(m_latest.take(key));
                    });
}

void DesktopNotifications::endOfSecond()
{
    if (m_countedMessages == 0)
        return;
    const QString summary = countedSummary(m_countedMessages, int(m_countedPeers.size()));
    m_server.notify(m_summaryId, {summary, QString(), QStringLiteral("im.received")},
                    [this, open = m_countedOpen](uint id) {
                        m_summaryId = id;
                        m_openers.insert(id, open);
                    });
    m_countedMessages = 0;
    m_countedPeers.clear();
}
