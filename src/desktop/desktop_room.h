#pragma once

#include "desktop_notifications.h"
#include "tray_indicator.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>

class NotificationServer;

// The program at home on the desktop: notifications of what arrives while its window is not in
// front, and the tray indicator. The other rooms know nothing of it; the composition connects
// their signals to its slots.
class DesktopRoom : public QObject {
    Q_OBJECT

public:
    // What the tray tells is read from these, once a second and after every change.
    struct Collaborators {
        NotificationServer *server = nullptr;
        std::function<TrayState()> readState;
        TrayActions trayActions;
        // The windows that notifications bring to the front.
        std::function<QWidget *()> mainWindow;
        std::function<QWidget *()> contactList;
        std::function<QWidget *()> invitation;
        std::function<void(const QString &peer)> openConversation;
    };

    explicit DesktopRoom(Collaborators with, QObject *parent = nullptr);
    ~DesktopRoom() override;

    TrayIndicator &tray() const { return *m_tray; }
    DesktopNotifications &notifications() const { return *m_notifications; }
    QStringList unread() const;

public slots:
    void messageArrived(const QString &sender, const QString &text, QWidget *window);
    void invitationArrived(const QString &inviter, const QString &vector, const QString &message);
    void contactCameOnline(const QString &qtag);
    void refresh();

private:
    Collaborators m_with;
    std::unique_ptr<DesktopNotifications> m_notifications;
    std::unique_ptr<TrayIndicator> m_tray;
    // Refreshes the tray once, after this turn of the event loop: a burst costs one refresh.
    void refreshSoon();

    QList<std::pair<QString, QPointer<QWidget>>> m_unread; // in order of arrival
    QSet<QString> m_unreadPeers;                           // the same peers, to look up
    QTimer m_refresh;
    bool m_refreshPending = false;
};
