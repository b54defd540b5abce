/*
 * Implements the login dialog: a bold title, the QTag and password boxes and a Sign in button,
 * stacked in the body of a SecondaryWindow. The engine's remembered credentials arrive through
 * showCredentials. showEvent then puts the focus on the first box still empty. Sign in sends a
 * Login command through the CommandSender and closes the dialog with accept.
 */
#include "login_form.h"

#include "commands.h"
#include "dialog_parts.h"
#include "link_interfaces.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// This is the dialog's background colour, handed to SecondaryWindow.
const QColor kLavender(240, 240, 255);
// Both boxes share this width, so they line up under their labels.
constexpr int kEditWidth = 225;
} // namespace

TLoginForm::TLoginForm(CommandSender &sender, const QPixmap &picture, const ErrorGuard &guard,
                       QWidget *owner)
    : SecondaryWindow({.name = "LoginForm",
                       .caption = QStringLiteral("Login"),
                       .background = kLavender,
                       .picture = picture,
                       .pictureSize = 46},
                      guard, owner, Qt::MSWindowsFixedSizeDialogHint)
    , m_sender(sender)
{
    QLabel *title = BoldLabel(QStringLiteral("Enter your details.."), this);
    title->setObjectName(QStringLiteral("StaticText1"));

    auto *qtagLabel = new QLabel(QStringLiteral("QTag(Username)"), this);
    qtagLabel->setObjectName(QStringLiteral("QTagLabel"));
    QTagEdit = new QLineEdit(this);
    QTagEdit->setObjectName(QStringLiteral("QTagEdit"));
    QTagEdit->setFixedWidth(kEditWidth);
    qtagLabel->setBuddy(QTagEdit);

    auto *passwordLabel = new QLabel(QStringLiteral("Password:"), this);
    passwordLabel->setObjectName(QStringLiteral("PasswordLabel"));
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setFixedWidth(kEditWidth);
    // Password echo mode hides what is typed, while text() still returns the real characters that
    // signIn sends.
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // A style sheet cuts a widget off from its window's colours: it takes them again here, so
    // the two boxes look alike under any palette.
    PasswordEdit->setPalette(palette());
    passwordLabel->setBuddy(PasswordEdit);

    signInButton = NamedButton("BitBtn1", QStringLiteral("Sign in"), this);
    // As the default button, it is pressed by Enter in either box, so the user can sign in without
    // reaching for the mouse.
    signInButton->setDefault(true);
    signInButton->setMinimumSize(75, 25);

    // The casts give the initializer list a single element type; without them, the QLabel and
    // QLineEdit pointers would not deduce to one list.
    for (QWidget *widget : {static_cast<QWidget *>(title), static_cast<QWidget *>(qtagLabel),
                            static_cast<QWidget *>(QTagEdit), static_cast<QWidget *>(passwordLabel),
                            static_cast<QWidget *>(PasswordEdit)})
        body()->addWidget(widget);
    // The button is added alone and right-aligned, below the boxes.
    body()->addWidget(signInButton, 0, Qt::AlignRight);
    setDesignedSize(QSize(289, 157));

    onClicked(signInButton, [this] { signIn(); });
}

void TLoginForm::showCredentials(const QString &qtag, const QString &password)
{
    // The texts are set before the dialog is shown, because showEvent reads them to decide which
    // box gets the focus.
    QTagEdit->setText(qtag);
    PasswordEdit->setText(password);
    showAndRaise();
}

void TLoginForm::showEvent(QShowEvent *event)
{
    // The base class runs first, and the focus is chosen afterwards. For example, QTag "abc" with
    // an empty password focuses the password box; two empty boxes, or two filled ones, focus the
    // QTag box.
    SecondaryWindow::showEvent(event);
    // The first box still to fill in: a remembered QTag leaves the password to type.
    const bool qtagKnown = !QTagEdit->text().isEmpty();
    (qtagKnown && PasswordEdit->text().isEmpty() ? PasswordEdit : QTagEdit)->setFocus();
}

void TLoginForm::signIn()
{
    // The engine decides; nothing is checked here, not even for empty boxes.
    m_sender.SendCommand(Command::Login(QTagEdit->text(), PasswordEdit->text()));
    // accept closes the dialog as soon as the command is sent; whether the login worked comes back
    // from the engine later.
    accept();
}
