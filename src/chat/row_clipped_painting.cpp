#include "row_clipped_painting.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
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
                layout->draw(&painter, offset, selectionsIn(block, context), box);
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
