#include "zol_orbital_mesh_form.h"

#include "dialog_parts.h"
#include "line_breaks.h"
#include "memo_lines.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

TZolOrbitalMeshForm::TZolOrbitalMeshForm(const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow({.name = "ZolOrbitalMeshForm", .caption = QStringLiteral("Zol Orbital Mesh")},
                      guard, owner)
{
    resize(424, 221);

    VectorEdit = new QLineEdit(this);
    VectorEdit->setObjectName(QStringLiteral("VectorEdit"));
    VectorEdit->setReadOnly(true);
    VectorEdit->setFrame(false);
    VectorEdit->setFocusPolicy(Qt::NoFocus);
    VectorEdit->setAccessibleName(QStringLiteral("Room"));

    MesseageMemo = new QPlainTextEdit(this);
    MesseageMemo->setObjectName(QStringLiteral("MesseageMemo"));
    MesseageMemo->setReadOnly(true);
    MesseageMemo->setAccessibleName(QStringLiteral("Room description"));
    MesseageMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_appended = new BatchedMemo(MesseageMemo);
    MesseageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MesseageMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MesseageMemo->document()->setUndoRedoEnabled(false);
    MesseageMemo->setMaximumBlockCount(kPaneLineLimit);

    AutoShowCheckBox = new QCheckBox(
        QCoreApplication::translate("TZolOrbitalMeshForm", "自動で表示させない"), this);
    AutoShowCheckBox->setObjectName(QStringLiteral("AutoShowCheckBox"));

    CloseBitBtn = NamedButton("CloseBitBtn", QStringLiteral("Close"), this);
    CloseBitBtn->setDefault(true);
    CloseBitBtn->setAutoDefault(true);
    connect(CloseBitBtn, &QPushButton::clicked, this, &QDialog::reject);

    QVBoxLayout *layout = body();
    layout->addWidget(VectorEdit);
    layout->addWidget(MesseageMemo, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(AutoShowCheckBox);
    bottom->addStretch();
    bottom->addWidget(CloseBitBtn);
    layout->addLayout(bottom);
}

void TZolOrbitalMeshForm::replaceDescription(const QString &room, const QString &text)
{
    VectorEdit->setText(room);
    VectorEdit->setCursorPosition(0); // a long path shows from its start
    m_appended->discard();
    // The first description of a turn is shown at once; those that follow it in the same turn
    // replace one another, and only the last is laid out, at the end of the turn.
    if (m_replacedThisTurn) {
        m_waitingDescription = text;
        return;
    }
    m_replacedThisTurn = true;
    QTimer::singleShot(0, this, [this] {
        m_replacedThisTurn = false;
        showWaitingDescription();
    });
    MesseageMemo->setPlainText(WithFewMarks(WithLineFeeds(text)));
}

void TZolOrbitalMeshForm::showWaitingDescription()
{
    if (m_waitingDescription)
        MesseageMemo->setPlainText(
            WithFewMarks(WithLineFeeds(*std::exchange(m_waitingDescription, std::nullopt))));
}

void TZolOrbitalMeshForm::appendDescription(const QString &room, const QString &text)
{
    showWaitingDescription(); // what is added goes after it
    VectorEdit->setText(room);
    VectorEdit->setCursorPosition(0);
    m_appended->append(text);
}

void TZolOrbitalMeshForm::showAutomatically()
{
    if (!AutoShowCheckBox->isChecked() && !isVisible())
        showUnasked();
}
