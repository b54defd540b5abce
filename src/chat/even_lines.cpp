#include "even_lines.h"

#include "row_clipped_painting.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The highest ascent and the deepest descent of the font and of its fallback for Japanese.
std::pair<qreal, qreal> extentsOf(const QFont &font)
{
    const QFontMetricsF metrics(font);
    QTextLayout japanese(QStringLiteral("\u6F22\u3042\u30A2"), font);
    japanese.beginLayout();
    const QTextLine line = japanese.createLine();
    japanese.endLayout();
    return {std::ceil(std::max(metrics.ascent(), line.ascent())),
            std::ceil(std::max({metrics.descent() + metrics.leading(), line.descent()}))};
}

// Follows the pane's font changes with the line height.
class FontWatcher : public QObject {
public:
    FontWatcher(QPlainTextEdit *pane, EvenLinesLayout *layout)
        : QObject(pane)
        , m_layout(layout)
    {
        pane->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            m_layout->fitTo(static_cast<QWidget *>(watched)->font());
        return false;
    }

private:
    EvenLinesLayout *m_layout;
};

} // namespace

EvenLinesLayout::EvenLinesLayout(QTextDocument *document)
    : QPlainTextDocumentLayout(document)
{
    fitTo(document->defaultFont());
}

void EvenLinesLayout::fitTo(const QFont &font)
{
    const auto [ascent, descent] = extentsOf(font);
    m_baseline = ascent;
    m_lineHeight = ascent + descent;
    requestUpdate();
}

QRectF EvenLinesLayout::blockBoundingRect(const QTextBlock &block) const
{
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block); // lays the block out
    QTextLayout *layout = block.layout();
    if (!block.isValid() || !layout || layout->lineCount() == 0 || !block.isVisible())
        return rect;
    const qreal margin = document()->documentMargin();
    // Laid out anew, by the plain layout, since this looked at it last.
    if (layout->lineCount() > 1 &&
        layout->lineAt(1).x() != margin + wrapIndent(layout->lineAt(0).width()))
        indentWrappedRows(block);
    for (int i = 0; i < layout->lineCount(); ++i) {
        QTextLine line = layout->lineAt(i);
        // Every baseline at the same depth in its row, whatever font drew the line.
        const QPointF place(line.position().x(), i * m_lineHeight + m_baseline - line.ascent());
        if (line.position() != place)
            line.setPosition(place);
    }
    rect.setHeight(layout->lineCount() * m_lineHeight + (block.next().isValid() ? 0 : margin));
    return rect;
}

void EvenLinesLayout::indentWrappedRows(const QTextBlock &block) const
{
    QTextLayout *layout = block.layout();
    const qreal margin = document()->documentMargin();
    const qreal width = layout->lineAt(0).width();
    const qreal indent = wrapIndent(width);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        const bool first = line.lineNumber() == 0;
        line.setLeadingIncluded(true);
        line.setLineWidth(first ? width : width - indent);
        line.setPosition(QPointF(margin + (first ? 0 : indent), line.lineNumber() * m_lineHeight));
    }
    layout->endLayout();
    // Narrower rows may be more: the pane's scrolling counts them.
    const int rows = block.isVisible() ? layout->lineCount() : 0;
    if (block.lineCount() != rows) {
        const_cast<QTextBlock &>(block).setLineCount(rows);
        Q_EMIT const_cast<EvenLinesLayout *>(this)->documentSizeChanged(documentSize());
    }
}

void KeepLinesEven(QPlainTextEdit *pane)
{
    // A document of its own, laid out so from the start: the pane connects to its document's
    // layout when it is given the document.
    auto *document = new QTextDocument(pane);
    document->setUndoRedoEnabled(pane->document()->isUndoRedoEnabled());
    auto *layout = new EvenLinesLayout(document);
    document->setDocumentLayout(layout);
    pane->setDocument(document);
    layout->fitTo(pane->font());
    new FontWatcher(pane, layout);
    ClipPaintingToRows(pane);
}
