#include "row_clipped_painting.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// What the pane keeps to itself of its blocks' places and its selection, reached through
// pointers to its members, which is all that code outside it may do.
struct PaneInternals : QPlainTextEdit {
    static QTextBlock firstVisibleBlockOf(const QPlainTextEdit *pane)
    {
        return (pane->*&PaneInternals::firstVisibleBlock)();
    }
    static QPointF contentOffsetOf(const QPlainTextEdit *pane)
    {
        return (pane->*&PaneInternals::contentOffset)();
    }
    static QAbstractTextDocumentLayout::PaintContext paintContextOf(const QPlainTextEdit *pane)
    {
        return (pane->*&PaneInternals::getPaintContext)();
    }
};

// The part of each selection that lies in the block, as the block's layout draws it.
QList<QTextLayout::FormatRange>
selectionsIn(const QTextBlock &block, const QAbstractTextDocumentLayout::PaintContext &context)
{
    QList<QTextLayout::FormatRange> ranges;
    const int start = block.position();
    const int length = block.length();
    for (const QAbstractTextDocumentLayout::Selection &selection : context.selections) {
        const int from = selection.cursor.selectionStart() - start;
        const int to = selection.cursor.selectionEnd() - start;
        if (from < length && to > 0 && to > from)
            ranges.append({from, to - from, selection.format});
    }
    return ranges;
}

bool HasRightToLeft(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Draws only what the exposed rectangle shows of a line many times wider, from the glyphs the
// layout keeps: drawing the thousands of glyphs beside it costs more than shaping them. False
// where the whole line must be drawn (several rows, a selection, text that runs right to left,
// where the exposed part is not one run of characters).
bool drawExposedPart(QPainter &painter, const QTextBlock &block, const QPointF &offset,
                     const QRectF &exposed)
{
    // Characters drawn on either side, for glyphs that reach past their own advance.
    constexpr int kSpare = 16;
    const QTextLayout *layout = block.layout();
    if (layout->lineCount() != 1)
        return false;
    const QTextLine line = layout->lineAt(0);
    if (line.textLength() < 1000 || line.naturalTextWidth() < 4 * exposed.width() ||
        HasRightToLeft(block.text()))
        return false;
    const QPointF origin = offset + layout->position();
    int from = line.xToCursor(exposed.left() - origin.x());
    int to = line.xToCursor(exposed.right() - origin.x());
    for (int i = 0; i < kSpare; ++i) {
        from = layout->previousCursorPosition(from);
        to = layout->nextCursorPosition(to);
    }
    if (to <= from)
        return true;
    for (const QGlyphRun &run : line.glyphRuns(from, to - from))
        painter.drawGlyphRun(origin, run);
    return true;
}

// Paints the pane's text itself, each message (block) clipped to its own box, so that nothing
// one message draws reaches the rows of another: the pane's own painting draws every block
// that touches the exposed rows, the neighbours' overhanging marks included.
class BlockClippedPainter : public QObject {
public:
    explicit BlockClippedPainter(QPlainTextEdit *pane)
        : QObject(pane)
        , m_pane(pane)
    {
        pane->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || watched != m_pane->viewport())
            return false;
        paint(static_cast<QPaintEvent *>(event)->rect());
        return true;
    }

private:
    void paint(const QRect &exposed) const
    {
        QWidget *viewport = m_pane->viewport();
        QPainter painter(viewport);
        const QAbstractTextDocumentLayout::PaintContext context =
            PaneInternals::paintContextOf(m_pane);
        painter.setPen(context.palette.text().color());
        const bool caretShown = !m_pane->isReadOnly() ||
                                (m_pane->textInteractionFlags() & Qt::TextSelectableByKeyboard);
        const QAbstractTextDocumentLayout *layoutOfBlocks = m_pane->document()->documentLayout();
        QPointF offset = PaneInternals::contentOffsetOf(m_pane);
        painter.setBrushOrigin(offset);
        for (QTextBlock block = PaneInternals::firstVisibleBlockOf(m_pane);
             block.isValid() && offset.y() <= viewport->height(); block = block.next()) {
            const QRectF box = layoutOfBlocks->blockBoundingRect(block).translated(offset);
            QTextLayout *layout = block.layout();
            if (block.isVisible() && layout && box.intersects(exposed)) {
                painter.save();
                painter.setClipRect(box.intersected(QRectF(exposed)));
                const QList<QTextLayout::FormatRange> selections = selectionsIn(block, context);
                if (!selections.isEmpty() || !drawExposedPart(painter, block, offset, exposed))
                    layout->draw(&painter, offset, selections, box);
                const int caret = context.cursorPosition - block.position();
                if (caretShown && caret >= 0 && caret < block.length())
                    layout->drawCursor(&painter, offset, caret, m_pane->cursorWidth());
                painter.restore();
            }
            offset.ry() += box.height();
        }
    }

    QPlainTextEdit *m_pane;
};

} // namespace

void ClipPaintingToRows(QPlainTextEdit *pane)
{
    new BlockClippedPainter(pane);
}
