/*
 * Builds the two invitation dialogs and the subsystem that drives them. Invitations hands each
 * dialog to the main window as a start-window factory; the factories wire the send and go buttons
 * to commands sent through the collaborators, each slot wrapped by the error guard. The contact
 * list's Invite Room retargets the invite form through inviteRoom, and an incoming INVITE message
 * is read as three fields, shown in the invitation form and then signalled.
 */
#include "invitations.h"

#include "chat_images.h"
#include "commands.h"
#include "dialog_parts.h"
#include "engine_text_label.h"
#include "link_interfaces.h"
#include "message_dispatcher.h"
#include "wire_text.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Text labels wrap over several lines, so they are pinned to the top left corner and their text
// starts there, not in the middle of the space they get.
QLabel *textLabel(const char *name, QWidget *parent, int lines)
{
    QLabel *label = EngineText(name, parent, lines);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TInviteForm::TInviteForm(const QPixmap &picture, const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow(
          {.name = "InviteForm", .caption = QStringLiteral("Invite"), .picture = picture}, guard,
          owner, Qt::MSWindowsFixedSizeDialogHint)
{
    CaptionLabel = BoldEngineText("CaptionLabel", this);
    DiscriptionStaticText = textLabel("DiscriptionStaticText", this, 6);
    auto *messageLabel = new QLabel(QStringLiteral("Invite message:"), this);
    InviteMessageLabeledEdit = new QLineEdit(this);
    InviteMessageLabeledEdit->setObjectName(QStringLiteral("InviteMessageLabeledEdit"));
    messageLabel->setBuddy(InviteMessageLabeledEdit);
    CancelBitBtn = NamedButton("CancelBitBtn", QStringLiteral("Cancel"), this);
    SendInviteBitBtn = NamedButton("SendInviteBitBtn", QStringLiteral("Send invite"), this);
    SendInviteBitBtn->setDefault(true);
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);

    body()->addWidget(CaptionLabel);
    // Stretch 1: the description takes any height the window has to spare, and the edit and
    // buttons stay at their natural height below it.
    body()->addWidget(DiscriptionStaticText, 1);
    body()->addWidget(messageLabel);
    body()->addWidget(InviteMessageLabeledEdit);
    body()->addLayout(ButtonRow(CancelBitBtn, SendInviteBitBtn));
    setDesignedSize(QSize(301, 193));
}

void TInviteForm::focusUserInput()
{
    InviteMessageLabeledEdit->setFocus(Qt::OtherFocusReason);
}

// The invitee is kept for the send slot, which reads it back through InviteeQTag; arg fills every
// %1, so "Bob" gives "Invite Bob.." and names Bob three times in the description.
void TInviteForm::prepare(const QString &qtag)
{
    m_invitee = qtag;
    CaptionLabel->setText(QStringLiteral("Invite %1..").arg(qtag));
    DiscriptionStaticText->setText(
        QStringLiteral("Are you sure you want to invite %1 to play in this Arena?\r\nIf %1 is "
                       "using a dashboard UI, your invite will be delivered  once %1 finishes "
                       "playing.\r\nIf %1 already has a UI open, the invite will be delivered "
                       "immediately.")
            .arg(qtag));
}

TInviteFromForm::TInviteFromForm(const QPixmap &picture, const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow({.name = "InviteFromForm",
                       .caption = QCoreApplication::translate("TInviteFromForm", "招待状"),
                       .picture = picture},
                      guard, owner)
{
    resize(300, 184);
    TitleLabel = BoldEngineText("TitleLabel", this);
    MessageStaticText = textLabel("MessageStaticText", this, 4);
    auto *destination = new QLabel(QCoreApplication::translate("TInviteFromForm", "招待先"), this);
    destination->setObjectName(QStringLiteral("Label2"));
    VectorStaticText = textLabel("VectorStaticText", this, 1);
    CancelBitBtn = NamedButton("CancelBitBtn", QStringLiteral("Cancel"), this);
    GoBitBtn = NamedButton("GoBitBtn", QStringLiteral("Go"), this);
    // Enter presses the designed default, not whichever button the focus first lands on.
    CancelBitBtn->setAutoDefault(false);
    GoBitBtn->setAutoDefault(false);
    connect(CancelBitBtn, &QPushButton::clicked, this, &QDialog::reject);

    body()->addWidget(TitleLabel);
    body()->addWidget(MessageStaticText, 1);
    body()->addWidget(destination);
    body()->addWidget(VectorStaticText);
    body()->addLayout(ButtonRow(CancelBitBtn, GoBitBtn));
}

void TInviteFromForm::showInvitation(const QString &inviter, const QString &vector,
                                     const QString &message)
{
    m_inviter = inviter;
    m_vector = vector;
    m_message = message;
    TitleLabel->setText(
        QCoreApplication::translate("TInviteFromForm", "%1 さんより招待状が届きました.")
            .arg(inviter));
    MessageStaticText->setText(message);
    VectorStaticText->setText(vector);
    // A form that was hidden, or that is showing because of an earlier unasked show, loses Go as
    // its default, so Enter typed elsewhere does not take the user off to the invited arena.
    if (!isVisible() || shownUnasked())
        GoBitBtn->setDefault(false);
    showUnasked();
}

void TInviteFromForm::userBroughtUp()
{
    // The user has turned to the invitation: Go becomes the default again and holds the focus, so
    // Enter accepts it.
    GoBitBtn->setDefault(true);
    GoBitBtn->setFocus(Qt::OtherFocusReason);
}

Invitations::Invitations(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
{}

QList<StartWindowFactory> Invitations::windowsAtStart()
{
    return {
        m_inviteForm.at(
            StartWindow::Invite,
            [this](QWidget *mainWindow) {
                auto *form = new TInviteForm(InvitationPicture(mainWindow->devicePixelRatioF()),
                                             *m_with.guard, mainWindow);
                connect(form->SendInviteBitBtn, &QPushButton::clicked, this,
                        m_with.guard->slot([this] {
                            // The invitee, the current vector path and the message are read when
                            // the button is clicked, so an inviteRoom call made while the dialog
                            // is open sends to the new invitee.
                            m_with.sender->SendCommand(Command::Invite(
                                m_inviteForm->InviteeQTag(), m_with.vectors->currentVectorPath(),
                                m_inviteForm->InviteMessageLabeledEdit->text()));
                            // The dialog closes only after the command is handed to the sender.
                            m_inviteForm->accept();
                        }));
                return form;
            }),
        m_inviteFromForm.at(
            StartWindow::InviteFrom,
            [this](QWidget *mainWindow) {
                auto *form = new TInviteFromForm(InvitationPicture(mainWindow->devicePixelRatioF()),
                                                 *m_with.guard, mainWindow);
                // Go leaves the dialog open; the engine's answer moves the window as usual.
                connect(form->GoBitBtn, &QPushButton::clicked, this, m_with.guard->slot([this] {
                    // Sends the vector of the latest invitation shown, since showInvitation
                    // overwrites the stored one each time.
                    m_with.sender->SendCommand(Command::Vector(m_inviteFromForm->InviteVector()));
                }));
                return form;
            }),
    };
}

void Invitations::registerHandlers(MessageDispatcher &dispatcher)
{
    dispatcher.registerHandler(MessageKind::Invite, [this](FieldReader r) { invite(r); });
}

void Invitations::inviteRoom(const QString &qtag)
{
    m_inviteForm->prepare(qtag);
    // A dialog that already shows is not shown again, so it keeps its place and the message typed
    // so far.
    if (!m_inviteForm->isVisible())
        m_inviteForm->showAndRaise();
}

void Invitations::invite(FieldReader reader)
{
    // The three fields are read in this order: inviter, vector, message.
    const QString inviter = NextAnsiField(reader);
    const QString vector = NextAnsiField(reader);
    const QString message = NextAnsiField(reader);
    m_inviteFromForm->showInvitation(inviter, vector, message);
    // Emitted only after the dialog holds the new invitation, so listeners see the same one.
    Q_EMIT invitationReceived(inviter, vector, message);
}
