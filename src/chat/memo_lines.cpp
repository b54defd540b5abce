#include "memo_lines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <utility>

namespace {

// Every run of line breaks (CR LF, CR, LF) as one LF, and none at either end.
QString withPaneBreaks(const QString &text)
{
    QString line;
    line.reserve(text.size());
    bool breakPending = false;
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            breakPending = !line.isEmpty();
            continue;
        }
        if (breakPending)
            line += u'\n';
        breakPending = false;
        line += c;
    }
    return line;
}

} // namespace

void AppendMemoLine(QPlainTextEdit *pane, const QString &text)
{
    AppendMemoLines(pane, {text});
}

void AppendMemoLines(QPlainTextEdit *pane, const QStringList &texts)
{
    QTextDocument *document = pane->document();
    QString added;
    bool lineOpen = !document->lastBlock().text().isEmpty();
    for (const QString &text : texts) {
        const QString line = withPaneBreaks(text);
        if (line.isEmpty())
            continue;
        if (lineOpen)
            added += u'\n';
        added += line;
        lineOpen = true;
    }
    if (added.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(added);
    ScrollToCaret(pane);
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
        QTextCursor end(pane->document());
        end.movePosition(QTextCursor::End);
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
    if (m_pending.isEmpty())
        QTimer::singleShot(0, this, &BatchedMemo::flush);
    m_pending.append(text);
}

void BatchedMemo::flush()
{
    if (m_pending.isEmpty())
        return;
    const QStringList lines = std::exchange(m_pending, {});
    AppendMemoLines(m_pane, lines);
}
