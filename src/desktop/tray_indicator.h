#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;

// What the tray shows at a glance: whether the engine is attached, who is logged in where, and
// whether messages wait unread.
struct TrayState {
    bool attached = false;
    bool loggedIn = false;
    QString ownQTag;
    QString arena;          // the current vector path; empty at the top level
    QStringList unreadFrom; // peers whose messages wait unread, in order of arrival

    // The tool tip and the menu name this many peers at most, each cut to a short name, so a
    // flood of senders or a long QTag never makes either grow with it.
    static constexpr int kMostPeersNamed = 5;
    static constexpr int kLongestName = 32;
    static QString shortName(const QString &peer);
    // The unread peers the tool tip and the menu name: the first few to arrive.
    QStringList namedPeers() const
    {
        return unreadFrom.first(std::min<qsizetype>(unreadFrom.size(), kMostPeersNamed));
    }

    enum class Look { Greyed, Plain, Marked };
    Look look() const;
    QString toolTip() const;
};

// The entries of the tray's menu, as what they do.
struct TrayActions {
    std::function<void()> toggleMainWindow;
    std::function<void()> showContactList;
    std::function<void(const QString &peer)> openConversation;
    std::function<void()> setArenaStatus;
    std::function<void()> quit;
    std::function<void()> raiseMainWindow; // a click on the icon
};

// The program's indicator in the desktop's tray: its painted ring, greyed while the engine is not
// attached and marked while messages wait. Where the desktop has no tray, nothing shows.
class TrayIndicator : public QObject {
    Q_OBJECT

public:
    TrayIndicator(TrayActions actions, QObject *parent = nullptr);
    ~TrayIndicator() override;

    void show(const TrayState &state);
    const TrayState &state() const { return m_state; }
    // The menu's captions as they stand, for the tests; "-" for a separator.
    QStringList menuEntries() const;
    QMenu *menu() const { return m_menu.get(); }

private:
    void rebuildMenu();

    TrayActions m_actions;
    TrayState m_state;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon *m_icon = nullptr;
};
