#include "failed_to_join_arena_form.h"

#include "commands.h"
#include "dialog_parts.h"
#include "engine_text_label.h"
#include "link_interfaces.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Light red, so that a refusal does not look like an ordinary question.
const QColor kBackground(255, 200, 200);
} // namespace

TFailedToJoinArenaForm::TFailedToJoinArenaForm(CommandSender &sender, const QPixmap &picture,
                                               const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow({.name = "FailedToJoinArenaForm",
                       .caption = QStringLiteral("Failed to Join Arena.."),
                       .background = kBackground,
                       .picture = picture},
                      guard, owner)
    , m_sender(sender)
{
    QLabel *title = BoldLabel(
        QCoreApplication::translate("TFailedToJoinArenaForm", "アリーナに入れませんでした。"),
        this);

    // The refused path as the engine sent it, wrapped into its box and cut to it.
    VectorStaticText = EngineText("VectorStaticText", this, 3);
    VectorStaticText->setFixedSize(265, 49);
    VectorStaticText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *passwordLabel = new QLabel(QStringLiteral("Password:"), this);
    PasswordEdit = new QLineEdit(this);
    PasswordEdit->setObjectName(QStringLiteral("PasswordEdit"));
    PasswordEdit->setEchoMode(QLineEdit::Password);
    PasswordEdit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    passwordLabel->setBuddy(PasswordEdit);

    retryButton = new QPushButton(
        QCoreApplication::translate("TFailedToJoinArenaForm", "パスワードを入力してもう一度試す"),
        this);
    retryButton->setObjectName(QStringLiteral("Button1"));
    retryButton->setDefault(true);
    closeButton = NamedButton("BitBtn1", QStringLiteral("Close"), this);
    // Its long caption keeps a margin, and it stands as high as "Close" beside it.
    retryButton->setMinimumWidth(retryButton->fontMetrics().horizontalAdvance(retryButton->text()) +
                                 24);
    retryButton->setFixedHeight(closeButton->sizeHint().height());

    body()->addWidget(title);
    body()->addWidget(VectorStaticText);
    body()->addWidget(passwordLabel);
    body()->addWidget(PasswordEdit);
    body()->addLayout(ButtonRow({retryButton, closeButton}));

    onClicked(retryButton, [this] { retryWithPassword(); });
    // Esc closes as "Close" does; closing only hides the dialog.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TFailedToJoinArenaForm::showRefused(const QString &path)
{
    VectorStaticText->setText(path);
    // The engine's answer, not the user's request: the keyboard stays where the user types.
    showUnasked();
}

void TFailedToJoinArenaForm::retryWithPassword()
{
    m_sender.SendCommand(Command::Vector(VectorStaticText->text(), PasswordEdit->text()));
    accept();
}
