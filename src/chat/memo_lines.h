#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QPlainTextEdit;

// A pane keeps this many of its newest lines, so a program left running for days does not grow
// with them; the log file keeps all.
inline constexpr int kPaneLineLimit = 20000;

// Adds text as the new last line of a pane. The pane never ends in a line break and never gets
// an empty line between two lines; each line break inside the text starts a line of its own,
// and a run of them starts one line, not a run of empty ones.
void AppendMemoLine(QPlainTextEdit *pane, const QString &text);
// The same for several texts at once, in one edit of the pane.
void AppendMemoLines(QPlainTextEdit *pane, const QStringList &texts);

// Puts the caret at the end of the pane and scrolls it into view, at the next turn of the
// event loop.
void ScrollToCaret(QPlainTextEdit *pane);

// The lines given to a pane during one turn of the event loop, added at its end in one edit: a
// burst of messages costs one layout of the pane, not one per message.
class BatchedMemo : public QObject {
public:
    explicit BatchedMemo(QPlainTextEdit *pane);

    QPlainTextEdit *pane() const { return m_pane; }
    void append(const QString &text);
    // Adds the waiting lines now; before anything else edits the pane or reads its text.
    void flush();
    void discard() { m_pending.clear(); }
    bool hasPending() const { return !m_pending.isEmpty(); }

private:
    QPlainTextEdit *m_pane;
    QStringList m_pending;
};
