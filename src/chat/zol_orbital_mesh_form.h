#pragma once

#include "secondary_window.h"

#include <QStringList>

#include <optional>

class BatchedMemo;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Shows the last room description the engine sent.
class TZolOrbitalMeshForm : public SecondaryWindow {
    Q_OBJECT

public:
    TZolOrbitalMeshForm(const ErrorGuard &guard, QWidget *owner);

    void replaceDescription(const QString &room, const QString &text);
    void appendDescription(const QString &room, const QString &text);
    // A new description brings the window up unless the user asked it not to.
    void showAutomatically();

    QLineEdit *VectorEdit;
    QPlainTextEdit *MesseageMemo;
    QPushButton *CloseBitBtn;
    QCheckBox *AutoShowCheckBox;

private:
    // Starts the waiting description, or adds the next lines of the one coming in: a description
    // of thousands of lines comes in over several turns, so none of them keeps the window waiting.
    void feedDescription();
    bool descriptionComing() const { return m_waitingDescription || m_fedUpTo < m_coming.size(); }
    // Lines of the coming description, from `from` to the end of the line that ends a turn's share.
    qsizetype endOfShare(qsizetype from) const;

    BatchedMemo *m_appended;
    bool m_replacedThisTurn = false;
    bool m_feedScheduled = false;
    std::optional<QString> m_waitingDescription;
    QString m_coming; // the description as shown, in part still to come
    qsizetype m_fedUpTo = 0;
    QStringList m_appendedAfter; // lines added to it while it comes in
};
