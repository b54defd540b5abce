#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <span>

class QPlainTextEdit;
class QTextDocument;

// A pane keeps this many of its newest lines, so a program left running for days does not grow
// with them; the log file keeps all.
inline constexpr int kPaneLineLimit = 20000;

// The rows a pane shows of one message: each line break inside it (of any kind) starts a row
// marked as going on with the message, a run of them starts one row, not a run of empty ones;
// and neither a run of blanks nor a pile of combining marks is shown whole.
QString PaneLine(const QString &text);
// Adds text as the new last line of a pane, as PaneLine shows it. The pane never ends in a line
// break and never gets an empty line between two lines.
void AppendMemoLine(QPlainTextEdit *pane, const QString &text);
// The same for several texts at once, in one edit of the pane.
void AppendMemoLines(QPlainTextEdit *pane, std::span<const QString> texts);

// Adds text at the end of the document as it is, laying out none of its lines.
void InsertAtEnd(QTextDocument *document, const QString &text);

// Puts the caret at the end of the pane and scrolls it into view, at the next turn of the
// event loop.
void ScrollToCaret(QPlainTextEdit *pane);

// The lines given to a pane during one turn of the event loop, added at its end in one edit: a
// burst of messages costs one layout of the pane, not one per message. A burst of more than
// kLinesPerTurn goes in that many a turn, so that no turn waits for thousands of lines.
class BatchedMemo : public QObject {
public:
    static constexpr qsizetype kLinesPerTurn = 1000;

    explicit BatchedMemo(QPlainTextEdit *pane);

    QPlainTextEdit *pane() const { return m_pane; }
    void append(const QString &text);
    // Adds all the waiting lines now; before anything else edits the pane or reads its text.
    void flush();
    void discard();
    bool hasPending() const { return m_shown < m_pending.size(); }

private:
    // Adds the next kLinesPerTurn waiting lines, and asks the next turn for the rest.
    void showShare();
    void showNextTurn();

    QPlainTextEdit *m_pane;
    QStringList m_pending;
    qsizetype m_shown = 0; // of m_pending, in the pane already
    bool m_shareAsked = false;
};
