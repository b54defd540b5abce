#include "even_lines.h"

#include "line_breaks.h"
#include "row_clipped_painting.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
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

// The width the plain layout lays lines out to, which it keeps to itself: reached through an
// explicit instantiation, which may name a private member.
qreal TextWidthOf(const QPlainTextDocumentLayout &layout);

template <qreal (QPlainTextDocumentLayout::*Member)() const>
struct TextWidthReader {
    friend qreal TextWidthOf(const QPlainTextDocumentLayout &layout) { return (layout.*Member)(); }
};

template struct TextWidthReader<&QPlainTextDocumentLayout::textWidth>;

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
    : GrowingPaneLayout(document)
{
    fitTo(document->defaultFont());
}

void EvenLinesLayout::fitTo(const QFont &font)
{
    m_font = font;
    m_measured = false;
    requestUpdate();
}

qreal EvenLinesLayout::lineHeight() const
{
    measure();
    return m_lineHeight;
}

void EvenLinesLayout::measure() const
{
    if (m_measured)
        return;
    const auto [ascent, descent] = extentsOf(m_font);
    m_baseline = ascent;
    m_lineHeight = ascent + descent;
    m_measured = true;
}

void LongLineGlyphs::use(const QTextBlock &block)
{
    QTextLayout *layout = block.isValid() ? block.layout() : nullptr;
    if (!layout || block.length() < kLongLine)
        return;
    m_turnEnd.request();
    if (layout->cacheEnabled()) {
        const auto kept = std::find_if(m_kept.rbegin(), m_kept.rend(),
                                       [&](const Kept &k) { return k.block == block; });
        if (kept != m_kept.rend()) {
            if (kept->turn == m_turn)
                return;
            m_kept.erase(std::next(kept).base());
        }
    } else if (layout->lineCount() == 0) {
        layout->setCacheEnabled(true);
    } else {
        return; // laid out before it was long, or by someone else: shaped where it is drawn
    }
    m_kept.push_back({block, m_turn});
    letUnusedGo();
}

void LongLineGlyphs::letUnusedGo()
{
    // A turn can end before the paint that uses the lines shown again: the lines used in the
    // turn before stay too. A few go at a time, each line kept after them letting more go: the
    // lines a burst left do not all go in one turn.
    constexpr int kMostLetGo = 4;
    for (int letGo = 0;
         letGo < kMostLetGo && m_kept.size() > kLinesKept && m_kept.front().turn + 1 < m_turn;
         ++letGo) {
        const QTextBlock oldest = m_kept.front().block;
        m_kept.pop_front();
        // An empty layout pass lets the glyphs go; the line is laid out again when it is needed.
        if (QTextLayout *old = oldest.isValid() ? oldest.layout() : nullptr) {
            old->setCacheEnabled(false);
            old->setText(old->text());
        }
    }
}

QRectF GrowingPaneLayout::blockBoundingRect(const QTextBlock &block) const
{
    useGlyphsOf(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void GrowingPaneLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // Lines added after the last: what changed starts after the line break that ends the line
    // that was last, whose layout stands as it was.
    const QTextDocument *text = document();
    if (charsRemoved == 0 && charsAdded > 1 &&
        text->characterAt(from) == QChar::ParagraphSeparator &&
        from + charsAdded == text->characterCount() - 1 && from > 0) {
        QPlainTextDocumentLayout::documentChanged(from + 1, 0, charsAdded - 1);
        return;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

QRectF EvenLinesLayout::blockBoundingRect(const QTextBlock &block) const
{
    useGlyphsOf(block);
    // Laid out here at once, wrapped rows indented, not by the plain layout first.
    if (block.isValid() && block.isVisible() && block.layout() &&
        block.layout()->lineCount() == 0 && (m_measured || document()->characterCount() > 1) &&
        !(document()->defaultTextOption().flags() &
          QTextOption::AddSpaceForLineAndParagraphSeparators)) {
        measure();
        const qreal pane = TextWidthOf(*this);
        const qreal width = pane > 0 ? pane : qreal(std::numeric_limits<int>::max());
        layOut(block, width - 2 * document()->documentMargin());
    }
    QRectF rect = QPlainTextDocumentLayout::blockBoundingRect(block); // lays the block out
    QTextLayout *layout = block.layout();
    if (!block.isValid() || !layout || layout->lineCount() == 0 || !block.isVisible())
        return rect;
    // An empty pane has no line to keep even with another; the Japanese sample waits for the
    // first character, which lays this block out again.
    if (!m_measured && document()->characterCount() <= 1)
        return rect;
    measure();
    const qreal margin = document()->documentMargin();
    // Laid out anew, by the plain layout, since this looked at it last.
    if (layout->lineCount() > 1 &&
        layout->lineAt(1).x() != margin + wrapIndent(layout->lineAt(0).width()))
        layOut(block, layout->lineAt(0).width());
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

void EvenLinesLayout::layOut(const QTextBlock &block, qreal width) const
{
    QTextLayout *layout = block.layout();
    const qreal margin = document()->documentMargin();
    const qreal indent = wrapIndent(width);
    // Words wrap at their ends; a run with nowhere to break wraps anywhere, at once.
    QTextOption option = document()->defaultTextOption();
    option.setWrapMode(HasUnbrokenRun(block.text()) ? QTextOption::WrapAnywhere
                                                    : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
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

namespace {

// A document of its own for the pane, laid out by the given layout from the start: the pane
// connects to its document's layout when it is given the document.
template <typename Layout>
Layout *GiveOwnLayout(QPlainTextEdit *pane)
{
    auto *document = new QTextDocument(pane);
    document->setUndoRedoEnabled(pane->document()->isUndoRedoEnabled());
    auto *layout = new Layout(document);
    document->setDocumentLayout(layout);
    pane->setDocument(document);
    return layout;
}

} // namespace

void KeepLongLinesShaped(QPlainTextEdit *pane)
{
    // The pane looks as it did with the document it came with.
    const QFont font = pane->document()->defaultFont();
    const qreal margin = pane->document()->documentMargin();
    GiveOwnLayout<GrowingPaneLayout>(pane);
    pane->document()->setDefaultFont(font);
    pane->document()->setDocumentMargin(margin);
}

void KeepLinesEven(QPlainTextEdit *pane)
{
    auto *layout = GiveOwnLayout<EvenLinesLayout>(pane);
    // What the plain layout does before this one takes a block stays cheap for a long run; this
    // one wraps words at their ends.
    pane->setWordWrapMode(QTextOption::WrapAnywhere);
    layout->fitTo(pane->font());
    new FontWatcher(pane, layout);
    ClipPaintingToRows(pane);
}
