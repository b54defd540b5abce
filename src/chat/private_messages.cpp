#include "private_messages.h"

#include "action_table.h"
#include "chat_images.h"
#include "chat_line_sink.h"
#include "commands.h"
#include "dialog_parts.h"
#include "engine_text_label.h"
#include "even_lines.h"
#include "link_interfaces.h"
#include "log_file.h"
#include "memo_lines.h"
#include "message_dispatcher.h"
#include "notification_sounds.h"
#include "wire_text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringBuilder>
#include <QTextBlock>

#include <stdexcept>

namespace {
const QString kPmTag = QStringLiteral(" (PM): ");
const QString kArenaPmTag = QStringLiteral(" (APM): ");
} // namespace

QByteArray HtmlUnicodeBody(const QString &text)
{
    QByteArray body;
    for (const QChar unit : text)
        body += "&#" + QByteArray::number(unit.unicode());
    return body;
}

void AppendOwnLine(QPlainTextEdit *pane, const QString &line)
{
    QTextDocument *document = pane->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const bool lineOpen = !document->isEmpty() && !document->lastBlock().text().isEmpty();
    const QString shown = PaneLine(line);
    cursor.insertText(lineOpen ? u'\n' + shown : shown + u'\n');
    ScrollToCaret(pane);
}

TPrivateMessageForm::TPrivateMessageForm(const QString &peer, const QPixmap &picture,
                                         const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow({.name = "PrivateMessageForm",
                       .caption = QStringLiteral("PrivateMessage"),
                       .picture = picture},
                      guard, owner)
    , m_peer(peer)
{
    resize(317, 187);
    QTagLabel = BoldEngineText("QTagLabel", this);
    QTagLabel->setText(peer);
    MessageMemo = new QPlainTextEdit(this);
    MessageMemo->setObjectName(QStringLiteral("MessageMemo"));
    MessageMemo->setAccessibleName(QCoreApplication::translate("TPrivateMessageForm", "会話"));
    MessageMemo->setReadOnly(true);
    MessageMemo->setFrameShape(QFrame::NoFrame);
    MessageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Even rows, and the rows a long message wraps into stand in: none passes for a message.
    KeepLinesEven(MessageMemo);
    MessageMemo->document()->setUndoRedoEnabled(false);
    MessageMemo->setMaximumBlockCount(kPaneLineLimit);
    m_incoming = new BatchedMemo(MessageMemo);
    InputEdit = new QLineEdit(this);
    InputEdit->setObjectName(QStringLiteral("InputEdit"));
    InputEdit->setAccessibleName(QCoreApplication::translate("TPrivateMessageForm", "メッセージ"));
    closeButton = NamedButton("BitBtn1", QStringLiteral("Close"), this);
    SendPMBitBtn = NamedButton("SendPMBitBtn", QStringLiteral("Send PM"), this);
    SendPMBitBtn->setDefault(true);
    SendPMBitBtn->setEnabled(false);
    ConvertHTMLUnicodeCheckBox = new QCheckBox(
        QCoreApplication::translate("TPrivateMessageForm", "HTMLUnicode(?)で送信"), this);
    ConvertHTMLUnicodeCheckBox->setObjectName(QStringLiteral("ConvertHTMLUnicodeCheckBox"));
    connect(InputEdit, &QLineEdit::textChanged, SendPMBitBtn,
            [this](const QString &text) { SendPMBitBtn->setEnabled(!text.isEmpty()); });

    body()->addWidget(QTagLabel);
    body()->addWidget(MessageMemo, 1);
    body()->addWidget(InputEdit);
    // The switch on a row of its own: beside the two buttons it would widen the window past
    // its 317 pixels.
    body()->addWidget(ConvertHTMLUnicodeCheckBox);
    body()->addLayout(ButtonRow(closeButton, SendPMBitBtn));
}

void TPrivateMessageForm::addIncomingLine(const QString &line)
{
    m_incoming->append(line);
}

QPlainTextEdit *TPrivateMessageForm::flushedMemo()
{
    m_incoming->flush();
    return MessageMemo;
}

void TPrivateMessageForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeButton->click();
        return;
    }
    SecondaryWindow::keyPressEvent(event);
}

void TPrivateMessageForm::focusUserInput()
{
    InputEdit->setFocus(Qt::OtherFocusReason);
}

void ConversationWindows::append(TPrivateMessageForm *window)
{
    m_inOrder.append(window);
    m_byPeer.insert(window->PeerQTag(), window);
}

void ConversationWindows::remove(TPrivateMessageForm *window)
{
    m_inOrder.removeOne(window);
    m_byPeer.remove(window->PeerQTag());
}

PrivateMessages::PrivateMessages(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
{}

void PrivateMessages::registerHandlers(MessageDispatcher &dispatcher)
{
    dispatcher.registerHandler(MessageKind::Pm, [this](FieldReader r) { received(r, kPmTag); });
    dispatcher.registerHandler(MessageKind::ArenaPm,
                               [this](FieldReader r) { received(r, kArenaPmTag); });
}

void PrivateMessages::bindActions(ActionTable &actions)
{
    actions.setHandler(ActionId::ShowPrivateMessageWindow, [this] {
        if (const std::optional<QString> qtag = m_with.users->selectedUserQTag())
            openWindow(*qtag);
    });
}

TPrivateMessageForm *PrivateMessages::FindPrivateMessageWindow(const QString &qtag) const
{
    return m_windows.find(qtag);
}

TPrivateMessageForm *PrivateMessages::windowFor(const QString &qtag)
{
    if (TPrivateMessageForm *window = FindPrivateMessageWindow(qtag))
        return window;
    if (m_windows.size() >= kMostConversations && !makeRoom())
        return nullptr;
    return buildWindow(qtag);
}

TPrivateMessageForm *PrivateMessages::buildWindow(const QString &qtag)
{
    QWidget *owner = m_with.owner;
    // One picture for all the conversations: a flood from hundreds of peers draws it once.
    if (m_picture.isNull())
        m_picture = ConversationPicture(owner->devicePixelRatioF());
    auto *window = new TPrivateMessageForm(qtag, m_picture, *m_with.guard, owner);
    m_windows.append(window);
    connect(window->closeButton, &QPushButton::clicked, this,
            m_with.guard->slot([this, window] { close(window); }));
    // Enter presses the default button "Send PM"; the input's own Enter signal is left alone,
    // or one Enter would send twice whenever the input keeps its text.
    connect(window->SendPMBitBtn, &QPushButton::clicked, this,
            m_with.guard->slot([this, window] { sendInput(window); }));
    if (m_builtThisTurn++ == 0)
        nextTurnLater();
    return window;
}

bool PrivateMessages::hasRoomForAnother()
{
    // The windows still to come have their room already.
    return m_windows.size() + m_waitingByPeer.size() < kMostConversations || makeRoom();
}

bool PrivateMessages::makeRoom()
{
    for (TPrivateMessageForm *window : m_windows.inOrder()) {
        if (!window->isVisible() && window->flushedMemo()->document()->isEmpty()) {
            m_windows.remove(window);
            window->deleteLater();
            return true;
        }
    }
    return false;
}

TPrivateMessageForm *PrivateMessages::openWindow(const QString &qtag)
{
    TPrivateMessageForm *window = windowFor(qtag);
    if (!window)
        throw std::runtime_error(
            QCoreApplication::translate("PrivateMessages",
                                        "開いている PrivateMessage ウィンドウが多すぎます。"
                                        "会話のないウィンドウを閉じてから開いてください。")
                .toStdString());
    window->showAndRaise();
    return window;
}

void PrivateMessages::received(FieldReader reader, const QString &tag)
{
    const QString sender = NextAnsiField(reader);
    const QString text = NextUtf8Field(reader);
    const QString logLine = sender % tag % text;
    const bool waits = m_waitingByPeer.contains(sender);
    bool logged = false;
    if (TPrivateMessageForm *window = waits ? nullptr : FindPrivateMessageWindow(sender)) {
        show(window, sender, text);
    } else if (waits || hasRoomForAnother()) {
        // A new window now, unless this turn has built its share or others came first.
        if (!waits && m_waiting.isEmpty() && m_builtThisTurn < kNewWindowsPerTurn) {
            show(buildWindow(sender), sender, text);
        } else {
            m_waiting.append({sender, text});
            ++m_waitingByPeer[sender];
            nextTurnLater();
        }
    } else {
        // Past the cap the message is read in the chat pane; the log has it either way.
        logged = m_with.chat->AddChatLine(logLine);
        Q_EMIT messageReceived(sender, text, nullptr);
    }
    // Private messages are logged whatever the save switch says, and once, in the order they came.
    if (!logged)
        m_with.logFile->AppendLogLine(logLine);
    if (m_with.chatSound->isChecked())
        m_with.sounds->PlayNotificationSound(SoundAlias::kSystemQuestion);
}

void PrivateMessages::show(TPrivateMessageForm *window, const QString &sender, const QString &text)
{
    window->addIncomingLine(sender % QStringLiteral(": ") % text);
    // Brought up when it comes up; one already shown stays where the user put it. A window
    // coming up takes its lines first, so that it is laid out and painted once with them.
    if (!window->isVisible()) {
        window->flushedMemo();
        window->showUnasked();
    }
    // A window manager may keep a window of an inactive program behind: then it asks for
    // attention, so a message never arrives unseen.
    if (!QApplication::activeWindow())
        QApplication::alert(window);
    Q_EMIT messageReceived(sender, text, window);
}

void PrivateMessages::nextTurnLater()
{
    m_nextTurn.request();
}

void PrivateMessages::showWaiting()
{
    while (!m_waiting.isEmpty()) {
        const QString sender = m_waiting.constFirst().sender;
        TPrivateMessageForm *window = FindPrivateMessageWindow(sender);
        if (!window) {
            if (m_builtThisTurn >= kNewWindowsPerTurn)
                break;
            window = buildWindow(sender);
        }
        const Waiting message = m_waiting.takeFirst();
        if (--m_waitingByPeer[sender] == 0)
            m_waitingByPeer.remove(sender);
        show(window, message.sender, message.text);
    }
    if (!m_waiting.isEmpty())
        nextTurnLater();
}

void PrivateMessages::sendInput(TPrivateMessageForm *window)
{
    const QString input = window->InputEdit->text();
    if (input.isEmpty())
        return;
    const QString peer = window->PeerQTag();
    // The "&#" form is plain ASCII, so it goes out as it stands through the UTF-8 field.
    const QString body = window->ConvertHTMLUnicodeCheckBox->isChecked()
                             ? QString::fromLatin1(HtmlUnicodeBody(input))
                             : input;
    const PmRoute route = routeTo(peer, body);
    if (route.command)
        m_with.sender->SendCommand(*route.command);
    const QString own = m_with.arena->OwnQTag();
    // A received line still waiting for the end of the turn goes first; a message that did not
    // go out says so.
    AppendOwnLine(window->flushedMemo(), route.command ? own + QStringLiteral(": ") + input
                                                       : own + QStringLiteral(" (") + route.label +
                                                             QStringLiteral("): ") + input);
    // The message went out: the input is cleared whatever the log does, so that no second press
    // sends it twice; the log tells its own failure.
    window->InputEdit->clear();
    m_with.logFile->AppendLogLine(own + QStringLiteral(" (") + route.label +
                                  QStringLiteral(" To ") + peer + QStringLiteral("):") + input);
}

PrivateMessages::PmRoute PrivateMessages::routeTo(const QString &peer, const QString &body) const
{
    if (m_with.arena->IsInCurrentVector(peer))
        return {QStringLiteral("APM"), Command::ArenaPm(peer, body)};
    if (m_with.contacts->IsContactOnline(peer))
        return {QStringLiteral("PM"), Command::Pm(peer, body)};
    return {QStringLiteral("Can'tSend"), std::nullopt};
}

void PrivateMessages::close(TPrivateMessageForm *window)
{
    window->hide();
    if (!window->flushedMemo()->document()->isEmpty())
        return;
    // An empty conversation is forgotten, after the click that closed it is handled.
    m_windows.remove(window);
    window->deleteLater();
}
