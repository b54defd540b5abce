/*
 * Wires the chat room's widgets and the engine's chat messages together. Typed text goes out as a
 * chat command and comes back through the Chat or Chat2 handler. Incoming lines from the
 * orbital-mesh sender become that window's room descriptions; all others become pane lines that
 * may ring a sound. ChatMode announces a room change and shows the new room's name.
 */
#include "chat_room.h"

#include "action_table.h"
#include "chat_line_sink.h"
#include "commands.h"
#include "error_guard.h"
#include "link_interfaces.h"
#include "memo_lines.h"
#include "message_dispatcher.h"
#include "notification_sounds.h"
#include "pane_look.h"
#include "room_interfaces.h"
#include "wire_text.h"
#include "zol_orbital_mesh_form.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>

const QString ChatRoom::kOrbitalMeshSender = QStringLiteral("Zol Orbital Mesh");

ChatRoom::ChatRoom(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
{
    const ErrorGuard &guard = *m_with.guard;
    // The button's state follows every edit of the input line, while return and click run through
    // the guard's slots.
    connect(m_with.chatInputEdit, &QLineEdit::textChanged, this, &ChatRoom::updateSendButton);
    connect(m_with.chatInputEdit, &QLineEdit::returnPressed, this,
            guard.slot([this] { inputReturnPressed(); }));
    connect(m_with.sendButton, &QAbstractButton::clicked, this,
            guard.slot([this] { sendInputLine(); }));
    updateSendButton();
}

QList<StartWindowFactory> ChatRoom::windowsAtStart()
{
    return {m_orbitalMesh.at(StartWindow::ZolOrbitalMesh, [this](QWidget *mainWindow) {
        return new TZolOrbitalMeshForm(*m_with.guard, mainWindow);
    })};
}

void ChatRoom::registerHandlers(MessageDispatcher &dispatcher)
{
    using enum MessageKind;
    dispatcher.registerHandler(Chat, [this](FieldReader r) { chat(r, false); });
    dispatcher.registerHandler(Chat2, [this](FieldReader r) { chat(r, true); });
    dispatcher.registerHandler(ChatMode, [this](FieldReader r) { chatMode(r); });
}

void ChatRoom::bindActions(ActionTable &actions)
{
    actions.setHandler(ActionId::ShowOrbitalMesh, [this] { ShowOrbitalMeshActionExecute(); });
    QAction *inputLine = actions.action(ActionId::ToggleChatInputLine);
    actions.setHandler(ActionId::ToggleChatInputLine,
                       [this, inputLine] { showInputLine(inputLine->isChecked()); });
}

void ChatRoom::sessionActiveChanged(bool active)
{
    ShowSessionLook({m_with.chatInputEdit}, active);
    updateSendButton();
}

void ChatRoom::updateSendButton()
{
    m_with.sendButton->setEnabled(m_with.session->SessionActive() &&
                                  !m_with.chatInputEdit->text().isEmpty());
}

void ChatRoom::inputReturnPressed()
{
    // Without an active session the button is disabled but the key still works, so return is
    // checked here as well.
    if (m_with.session->SessionActive())
        sendInputLine();
}

void ChatRoom::sendInputLine()
{
    const QString text = m_with.chatInputEdit->text();
    // An empty line sends nothing, and the input is cleared only after a command goes out.
    if (text.isEmpty())
        return;
    // The line shows in the pane only when the engine sends it back.
    m_with.sender->SendCommand(Command::Chat(text));
    m_with.chatInputEdit->clear();
}

void ChatRoom::showInputLine(bool shown)
{
    m_with.chatInputPanel->setVisible(shown);
    // Showing or hiding the panel changes the pane's height, so the caret is scrolled back into
    // view.
    ScrollToCaret(m_with.chatLogMemo);
}

void ChatRoom::ShowOrbitalMeshActionExecute()
{
    m_orbitalMesh->showAndRaise();
}

void ChatRoom::chat(FieldReader reader, bool withDescriptionMode)
{
    const QString room = NextAnsiField(reader);
    const QString sender = NextAnsiField(reader);
    const QString text = NextUtf8Field(reader);

    if (sender == kOrbitalMeshSender) {
        bool replace = true;
        // Chat2 carries two more fields: the first is skipped, then "1" replaces the room's
        // description and any other value appends to it. Plain Chat always replaces.
        if (withDescriptionMode) {
            NextField(reader); // not used
            replace = NextAnsiField(reader) == u"1";
        }
        if (replace)
            m_orbitalMesh->replaceDescription(room, text);
        else
            m_orbitalMesh->appendDescription(room, text);
        m_orbitalMesh->showAutomatically();
        return;
    }
    // For example, sender "pilot" and text "hi" give the line "pilot: hi".
    m_with.chat->AddChatLine(sender + QStringLiteral(": ") + text);
    if (m_with.chatSound->isChecked())
        m_with.sounds->PlayNotificationSound(SoundAlias::kSystemNotification);
}

void ChatRoom::chatMode(FieldReader reader)
{
    m_with.enterExitSound->setChecked(false);
    const QString room = NextAnsiField(reader);
    Q_EMIT roomEntered(room);
    m_with.chatEdit->setText(room);
    // Cursor at 0 so a name longer than the field shows its start.
    m_with.chatEdit->setCursorPosition(0);
    m_with.chat->AddChatLine(QStringLiteral("Enter ") + room + u'.');
}
