#pragma once

#include "field_reader.h"
#include "room_interfaces.h"
#include "secondary_window.h"
#include "subsystem.h"
#include "turn_end_call.h"

#include <QHash>
#include <QObject>

#include <optional>

class BatchedMemo;
class ChatLineSink;
class CommandSender;
class LogFile;
class NotificationSounds;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The "&#" form of a private message: every UTF-16 code unit as "&#" and its decimal value.
QByteArray HtmlUnicodeBody(const QString &text);
// The user's own line in a conversation pane: it ends in a line break where the pane is empty
// or ends in one, and starts with one otherwise, so no empty line stands between two lines.
void AppendOwnLine(QPlainTextEdit *pane, const QString &line);

// One conversation with one peer.
class TPrivateMessageForm : public SecondaryWindow {
    Q_OBJECT

public:
    TPrivateMessageForm(const QString &peer, const QPixmap &picture, const ErrorGuard &guard,
                        QWidget *owner);

    QString PeerQTag() const { return m_peer; }
    // A received line: it reaches the pane with the other lines of this turn of the event loop.
    void addIncomingLine(const QString &line);
    // The pane as it stands once this turn's lines are in.
    QPlainTextEdit *flushedMemo();

    QLabel *QTagLabel;
    QPlainTextEdit *MessageMemo;
    QLineEdit *InputEdit;
    QPushButton *closeButton;  // "Close"
    QPushButton *SendPMBitBtn; // "Send PM"
    QCheckBox *ConvertHTMLUnicodeCheckBox;

protected:
    // Esc presses "Close"; the title bar's close box only hides the window.
    void keyPressEvent(QKeyEvent *event) override;
    void focusUserInput() override;

private:
    QString m_peer;
    BatchedMemo *m_incoming;
};

// The conversation windows in the order they were made, found by peer in one step.
class ConversationWindows {
public:
    const QList<TPrivateMessageForm *> &inOrder() const { return m_inOrder; }
    TPrivateMessageForm *find(const QString &peer) const { return m_byPeer.value(peer); }
    qsizetype size() const { return m_inOrder.size(); }
    void append(TPrivateMessageForm *window);
    void remove(TPrivateMessageForm *window);

private:
    QList<TPrivateMessageForm *> m_inOrder;
    QHash<QString, TPrivateMessageForm *> m_byPeer;
};

// Private messages: one window per peer, the PM and ARENA_PM messages, and how a message the
// user writes is sent: to the arena, to an online contact, or not at all.
class PrivateMessages : public QObject, public Subsystem {
    Q_OBJECT

public:
    // Conversations open at most at once. Past it, the oldest empty one that is hidden makes
    // room; where there is none, a new peer's message goes to the chat pane and the log.
    static constexpr int kMostConversations = 100;
    // New conversation windows built and shown in one turn of the event loop: a flood from many
    // new peers brings their windows up over the next turns, in order, and no turn waits for
    // more than these.
    static constexpr int kNewWindowsPerTurn = 2;

    struct Collaborators {
        CommandSender *sender = nullptr;
        LogFile *logFile = nullptr;
        NotificationSounds *sounds = nullptr;
        QAction *chatSound = nullptr;
        ChatLineSink *chat = nullptr;
        const ArenaPresence *arena = nullptr;
        const ArenaUserSelection *users = nullptr;
        const ContactDirectory *contacts = nullptr;
        QWidget *owner = nullptr; // the main window owns every conversation window
        const ErrorGuard *guard = nullptr;
    };

    explicit PrivateMessages(const Collaborators &with, QObject *parent = nullptr);

    void registerHandlers(MessageDispatcher &dispatcher) override;
    void bindActions(ActionTable &actions) override;

    // The first window made for the peer that still exists, in creation order (exact QTag).
    TPrivateMessageForm *FindPrivateMessageWindow(const QString &qtag) const;
    const QList<TPrivateMessageForm *> &PrivateMessageWindows() const
    {
        return m_windows.inOrder();
    }
    // Shows the peer's window, made now where there is none, and brings it to the front.
    TPrivateMessageForm *openWindow(const QString &qtag);
    void sendInput(TPrivateMessageForm *window);
    // Messages logged already whose windows come up in the next turns.
    qsizetype waitingMessages() const { return m_waiting.size(); }

signals:
    // A private message arrived; window is where it is shown, or nullptr past the cap.
    void messageReceived(const QString &sender, const QString &text, TPrivateMessageForm *window);

private:
    // How a message reaches the peer: the label the pane and the log show, and the command,
    // where there is one; a peer neither in the arena nor an online contact cannot be reached.
    struct PmRoute {
        QString label;
        std::optional<QByteArray> command;
    };
    PmRoute routeTo(const QString &peer, const QString &body) const;
    struct Waiting {
        QString sender;
        QString text;
    };

    void received(FieldReader reader, const QString &tag);
    void close(TPrivateMessageForm *window);
    // The peer's window, made where there is none and room can be made; nullptr otherwise.
    TPrivateMessageForm *windowFor(const QString &qtag);
    TPrivateMessageForm *buildWindow(const QString &qtag);
    bool makeRoom();
    bool hasRoomForAnother();
    void show(TPrivateMessageForm *window, const QString &sender, const QString &text);
    void showWaiting();
    void nextTurnLater();

    Collaborators m_with;
    ConversationWindows m_windows;
    QPixmap m_picture;
    QList<Waiting> m_waiting;            // in the order they came
    QHash<QString, int> m_waitingByPeer; // how many of each peer's messages wait
    int m_builtThisTurn = 0;
    TurnEndCall m_nextTurn{[this] {
        m_builtThisTurn = 0;
        showWaiting();
    }};
};
