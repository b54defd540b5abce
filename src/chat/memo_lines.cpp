#include "memo_lines.h"

#include "line_breaks.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// What starts each further row of one message: no text can make it look like a message of its
// own.
const QString kContinuation = QStringLiteral("\u21B3 ");
// Blanks kept of a run: a longer run would push what follows to the start of a row.
constexpr int kMostBlanks = 3;

} // namespace

namespace {

// Whether PaneLine has something to change in the text before its marks are counted.
bool NeedsRows(const QString &text)
{
    int blanks = 0;
    for (const QChar c : text) {
        if (IsLineBreak(c) || c == u'\t')
            return true;
        blanks = c.isSpace() ? blanks + 1 : 0;
        if (blanks > kMostBlanks)
            return true;
    }
    return false;
}

} // namespace

QString PaneLine(const QString &text)
{
    // Most lines are shown as they came: the text itself, not a copy.
    if (!NeedsRows(text))
        return WithFewMarks(text);
    QString line;
    line.reserve(text.size());
    bool breakPending = false;
    int blanks = 0;
    for (const QChar c : text) {
        if (IsLineBreak(c)) {
            breakPending = !line.isEmpty();
            continue;
        }
        if (breakPending) {
            line += u'\n';
            line += kContinuation;
        }
        breakPending = false;
        blanks = c.isSpace() ? blanks + 1 : 0;
        if (blanks > kMostBlanks)
            continue;
        line += c == u'\t' ? QChar(u' ') : c;
    }
    return WithFewMarks(line);
}

void AppendMemoLine(QPlainTextEdit *pane, const QString &text)
{
    AppendMemoLines(pane, std::span(&text, 1));
}

void AppendMemoLines(QPlainTextEdit *pane, std::span<const QString> texts)
{
    QTextDocument *document = pane->document();
    QString added;
    qsizetype length = 0;
    for (const QString &text : texts)
        length += text.size() + 1;
    added.reserve(length);
    bool lineOpen = !document->lastBlock().text().isEmpty();
    for (const QString &text : texts) {
        const QString line = PaneLine(text);
        if (line.isEmpty())
            continue;
        if (lineOpen)
            added += u'\n';
        added += line;
        lineOpen = true;
    }
    if (added.isEmpty())
        return;
    InsertAtEnd(document, added);
    ScrollToCaret(pane);
}

void InsertAtEnd(QTextDocument *document, const QString &text)
{
    // Placed within an edit, the cursor lays out no line on its way: the first line of the pane
    // may be kilobytes long.
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    cursor.setPosition(document->characterCount() - 1);
    cursor.insertText(text);
    cursor.endEditBlock();
}

void ScrollToCaret(QPlainTextEdit *pane)
{
    // Once per turn of the event loop is enough: a burst of lines scrolls once, not per line.
    static const char *const kPending = "tovrelScrollPending";
    if (pane->property(kPending).toBool())
        return;
    pane->setProperty(kPending, true);
    QTimer::singleShot(0, pane, [pane] {
        pane->setProperty(kPending, false);
        // From the last line: a cursor from the start would lay out the first line too.
        QTextCursor end(pane->document()->lastBlock());
        end.movePosition(QTextCursor::EndOfBlock);
        pane->setTextCursor(end);
        pane->ensureCursorVisible();
    });
}

BatchedMemo::BatchedMemo(QPlainTextEdit *pane)
    : QObject(pane)
    , m_pane(pane)
{}

void BatchedMemo::append(const QString &text)
{
    m_pending.append(text);
    showNextTurn();
}

void BatchedMemo::showNextTurn()
{
    if (m_shareAsked)
        return;
    m_shareAsked = true;
    QTimer::singleShot(0, this, &BatchedMemo::showShare);
}

void BatchedMemo::showShare()
{
    m_shareAsked = false;
    const qsizetype count = std::min(kLinesPerTurn, m_pending.size() - m_shown);
    if (count <= 0)
        return;
    // Taken out first: the pane may hand lines back, or clear, while it adds these.
    const QStringList share = m_pending.sliced(m_shown, count);
    m_shown += count;
    AppendMemoLines(m_pane, std::span(share.constData(), share.size()));
    if (hasPending())
        showNextTurn();
    else
        discard();
}

void BatchedMemo::flush()
{
    if (!hasPending())
        return;
    // Taken out first: the pane may hand lines back while it adds these.
    const QStringList lines = std::exchange(m_pending, {});
    const qsizetype from = std::exchange(m_shown, 0);
    AppendMemoLines(m_pane, std::span(lines.constData() + from, lines.size() - from));
}

void BatchedMemo::discard()
{
    m_pending.clear();
    m_shown = 0;
}
