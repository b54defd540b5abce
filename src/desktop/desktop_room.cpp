#include "desktop_room.h"

#include "bring_to_front.h"

#include <QWidget>

DesktopRoom::DesktopRoom(Collaborators with, QObject *parent)
    : QObject(parent)
    , m_with(std::move(with))
    , m_notifications(std::make_unique<DesktopNotifications>(*m_with.server))
    , m_tray(std::make_unique<TrayIndicator>(m_with.trayActions))
{
    m_refresh.setInterval(1000);
    connect(&m_refresh, &QTimer::timeout, this, &DesktopRoom::refresh);
    m_refresh.start();
}

DesktopRoom::~DesktopRoom() = default;

QStringList DesktopRoom::unread() const
{
    QStringList peers;
    for (const auto &[peer, window] : m_unread)
        peers << peer;
    return peers;
}

void DesktopRoom::messageArrived(const QString &sender, const QString &text, QWidget *window)
{
    const bool inFront = window && window->isVisible() && window->isActiveWindow();
    if (!inFront && !m_unreadPeers.contains(sender)) {
        m_unreadPeers.insert(sender);
        m_unread.append({sender, window});
    }
    m_notifications->messageArrived(sender, text, window, [this, sender](const QString &token) {
        UseActivationToken(token);
        if (m_with.openConversation)
            m_with.openConversation(sender);
    });
    refreshSoon();
}

void DesktopRoom::refreshSoon()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] {
        m_refreshPending = false;
        refresh();
    });
}

void DesktopRoom::invitationArrived(const QString &inviter, const QString &vector,
                                    const QString &message)
{
    QWidget *main = m_with.mainWindow ? m_with.mainWindow() : nullptr;
    m_notifications->invitationArrived(
        inviter, vector, message, main,
        [this](const QString &token) { BringToFront(m_with.invitation(), token); });
}

void DesktopRoom::contactCameOnline(const QString &qtag)
{
    QWidget *list = m_with.contactList ? m_with.contactList() : nullptr;
    QWidget *main = m_with.mainWindow ? m_with.mainWindow() : nullptr;
    // Nothing to tell while the user looks at the main window or the list itself.
    if (main && main->isActiveWindow())
        return;
    m_notifications->contactCameOnline(
        qtag, list, [this](const QString &token) { BringToFront(m_with.contactList(), token); });
}

void DesktopRoom::refresh()
{
    // A conversation the user has looked at is read.
    m_unread.removeIf([this](const auto &entry) {
        const QWidget *window = entry.second;
        const bool read = !window || window->isActiveWindow();
        if (read)
            m_unreadPeers.remove(entry.first);
        return read;
    });
    if (!m_with.readState)
        return;
    TrayState state = m_with.readState();
    state.unreadFrom = unread();
    m_tray->show(state);
}
