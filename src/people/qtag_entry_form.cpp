#include "qtag_entry_form.h"

#include "dialog_parts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QTagEntryForm::QTagEntryForm(const WindowLook &look, const Texts &texts, QSize designedSize,
                             const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow(look, guard, owner, Qt::MSWindowsFixedSizeDialogHint)
{
    QLabel *title = BoldLabel(texts.title, this);
    auto *prompt = new QLabel(texts.prompt, this);
    prompt->setWordWrap(true);
    auto *note = new QLabel(texts.note, this);
    note->setWordWrap(true);
    QTagEdit = new QLineEdit(this);
    QTagEdit->setObjectName(QStringLiteral("QTagEdit"));
    prompt->setBuddy(QTagEdit);
    CloseBitBtn = NamedButton("CloseBitBtn", QStringLiteral("Close"), this);
    m_confirm = NamedButton(texts.confirmName, texts.confirmCaption, this);
    m_confirm->setDefault(true);
    connect(CloseBitBtn, &QPushButton::clicked, this, &QDialog::reject);

    body()->addWidget(title);
    body()->addWidget(prompt);
    if (texts.longNote) {
        // The note takes the whole width under the picture, or the dialog would not hold it.
        wide()->addWidget(note);
        wide()->addWidget(QTagEdit);
        wide()->addLayout(ButtonRow(CloseBitBtn, m_confirm));
        // Two texts of three lines and more: only the tightest spacing holds them.
        layout()->setContentsMargins(4, 4, 4, 4);
        layout()->setSpacing(2);
        body()->setSpacing(1);
        wide()->setSpacing(2);
        // A wrapped label asks for the height of a guessed width; this one takes the window's.
        note->setMinimumHeight(note->heightForWidth(designedSize.width() - 8));
    } else {
        body()->addWidget(QTagEdit);
        body()->addWidget(note);
        body()->addLayout(ButtonRow(CloseBitBtn, m_confirm));
    }
    setDesignedSize(designedSize);
}

void QTagEntryForm::showEvent(QShowEvent *event)
{
    SecondaryWindow::showEvent(event);
    QTagEdit->setFocus();
}
