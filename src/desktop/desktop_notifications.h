#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>

class NotificationServer;

// Tells the desktop what arrived while the window it concerns is not the active one: a private
// message, an invitation, a contact who came online. A peer's messages replace that peer's
// notification; past a few notifications a second, the rest become one that counts them. A click
// on a notification brings its window to the front.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    // Notifications shown at most in one second; the rest are counted in one.
    static constexpr int kMostPerSecond = 3;
    // A body longer than this is shortened.
    static constexpr int kMostBodyCharacters = 300;

    // How a notification's window comes to the front; with the token of the desktop's click.
    using Opener = std::function<void(const QString &activationToken)>;

    explicit DesktopNotifications(NotificationServer &server, QObject *parent = nullptr);

    void messageArrived(const QString &sender, const QString &text, QWidget *window, Opener open);
    void invitationArrived(const QString &inviter, const QString &vector, const QString &message,
                           QWidget *window, Opener open);
    void contactCameOnline(const QString &qtag, QWidget *window, Opener open);

    // The body, shortened; the server escapes it as it reads it.
    QString bodyFor(const QString &text) const;
    // The summary of the notification that counts what a full second left over.
    static QString countedSummary(int messages, int people);

private:
    struct Pending {
        QString key;
        QString summary;
        QString body;
        QString category;
        Opener open;
    };
    void post(const Pending &notice, bool isMessage);
    void show(const Pending &notice);
    void endOfSecond();

    NotificationServer &m_server;
    QHash<QString, uint> m_idByKey;   // the server's id of each peer's notification
    QHash<uint, Opener> m_openers;    // what a click on each notification opens
    QSet<QString> m_inFlight;         // peers whose notification the server has not answered
    QHash<QString, Pending> m_latest; // what waits for that answer
    int m_shownThisSecond = 0;
    QTimer m_second;
    // Messages counted while the second was full, and from whom.
    int m_countedMessages = 0;
    QSet<QString> m_countedPeers;
    Opener m_countedOpen;
    uint m_summaryId = 0;
};
