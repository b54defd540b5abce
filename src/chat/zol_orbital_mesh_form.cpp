#include "zol_orbital_mesh_form.h"

#include "dialog_parts.h"
#include "even_lines.h"
#include "line_breaks.h"
#include "memo_lines.h"
#include "row_clipped_painting.h"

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
    VectorEdit->setAccessibleName(QCoreApplication::translate("TZolOrbitalMeshForm", "部屋"));

    MesseageMemo = new QPlainTextEdit(this);
    MesseageMemo->setObjectName(QStringLiteral("MesseageMemo"));
    KeepLongLinesShaped(MesseageMemo);
    MesseageMemo->setReadOnly(true);
    MesseageMemo->setAccessibleName(QCoreApplication::translate("TZolOrbitalMeshForm", "部屋説明"));
    MesseageMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_appended = new BatchedMemo(MesseageMemo);
    MesseageMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MesseageMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MesseageMemo->document()->setUndoRedoEnabled(false);
    MesseageMemo->setMaximumBlockCount(kPaneLineLimit);
    ClipPaintingToRows(MesseageMemo);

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
    layout->addLayout(ButtonRow({CloseBitBtn}, AutoShowCheckBox));
}

void TZolOrbitalMeshForm::replaceDescription(const QString &room, const QString &text)
{
    VectorEdit->setText(room);
    VectorEdit->setCursorPosition(0); // a long path shows from its start
    m_appended->discard();
    m_appendedAfter.clear();
    m_waitingDescription = text;
    // The first description of a turn is shown at once; those that follow it in the same turn
    // replace one another, and only the last is shown, from the end of the turn.
    if (m_replacedThisTurn)
        return;
    m_replacedThisTurn = true;
    feedDescription();
}

qsizetype TZolOrbitalMeshForm::endOfShare(qsizetype from) const
{
    // A turn's share keeps each turn short whatever the description holds.
    constexpr int kLinesPerTurn = 500;
    qsizetype end = from;
    for (int line = 0; line < kLinesPerTurn; ++line) {
        end = m_coming.indexOf(u'\n', end + (line == 0 ? 0 : 1));
        if (end < 0)
            return m_coming.size();
    }
    return end;
}

void TZolOrbitalMeshForm::feedDescription()
{
    if (m_waitingDescription) {
        m_coming = WithFewMarks(WithLineFeeds(*std::exchange(m_waitingDescription, std::nullopt)));
        m_fedUpTo = endOfShare(0);
        MesseageMemo->setPlainText(m_coming.first(m_fedUpTo));
    } else if (m_fedUpTo < m_coming.size()) {
        // The share starts with the line feed that ended the last one.
        const qsizetype end = endOfShare(m_fedUpTo + 1);
        InsertAtEnd(MesseageMemo->document(), m_coming.sliced(m_fedUpTo, end - m_fedUpTo));
        m_fedUpTo = end;
    }
    if (!descriptionComing()) {
        m_coming.clear();
        m_fedUpTo = 0;
        for (const QString &text : std::exchange(m_appendedAfter, {}))
            m_appended->append(text);
    }
    if (m_feedScheduled || (!descriptionComing() && !m_replacedThisTurn))
        return;
    m_feedScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_feedScheduled = false;
        m_replacedThisTurn = false;
        feedDescription();
    });
}

void TZolOrbitalMeshForm::appendDescription(const QString &room, const QString &text)
{
    VectorEdit->setText(room);
    VectorEdit->setCursorPosition(0);
    // What is added goes after the description.
    if (descriptionComing())
        m_appendedAfter.append(text);
    else
        m_appended->append(text);
}

void TZolOrbitalMeshForm::showAutomatically()
{
    if (!AutoShowCheckBox->isChecked() && !isVisible())
        showUnasked();
}
