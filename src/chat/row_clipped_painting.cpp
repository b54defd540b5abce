#include "row_clipped_painting.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

// The pane's own view of its blocks, which it keeps to itself: taken as pointers to its members,
// which is all a friend from outside can do.
struct PaneGeometry : QPlainTextEdit {
    static QTextBlock firstVisibleBlockOf(const QPlainTextEdit *pane)
    {
        return (pane->*&PaneGeometry::firstVisibleBlock)();
    }
    static QPointF contentOffsetOf(const QPlainTextEdit *pane)
    {
        return (pane->*&PaneGeometry::contentOffset)();
    }
    static QRectF blockGeometryOf(const QPlainTextEdit *pane, const QTextBlock &block)
    {
        return (pane->*&PaneGeometry::blockBoundingGeometry)(block);
    }
};

// Hands the pane its paint events one row at a time, each clipped to that row: the pane clips
// its painting to the rectangle of the event it is given.
class RowSlicer : public QObject {
public:
    explicit RowSlicer(QPlainTextEdit *pane)
        : QObject(pane)
        , m_pane(pane)
    {
        pane->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_slicing || event->type() != QEvent::Paint || watched != m_pane->viewport())
            return false;
        const QRect exposed = static_cast<QPaintEvent *>(event)->rect();
        m_slicing = true;
        for (const QRect &row : rowsIn(exposed)) {
            QPaintEvent slice(row);
            QCoreApplication::sendEvent(m_pane->viewport(), &slice);
        }
        m_slicing = false;
        return true;
    }

private:
    // The exposed part of each row on screen, top to bottom; they cover the exposed rectangle.
    std::vector<QRect> rowsIn(const QRect &exposed) const
    {
        const int bottom = m_pane->viewport()->height();
        std::vector<int> tops; // where each row starts
        QPointF offset = PaneGeometry::contentOffsetOf(m_pane);
        for (QTextBlock block = PaneGeometry::firstVisibleBlockOf(m_pane);
             block.isValid() && offset.y() <= bottom; block = block.next()) {
            const QRectF box = PaneGeometry::blockGeometryOf(m_pane, block).translated(offset);
            const QTextLayout *layout = block.layout();
            if (block.isVisible() && layout) {
                const qreal layoutTop = offset.y() + layout->position().y();
                for (int i = 0; i < layout->lineCount(); ++i)
                    tops.push_back(qFloor(layoutTop + layout->lineAt(i).y()));
            }
            offset.ry() += box.height();
        }
        std::vector<QRect> rows;
        const int last = exposed.bottom() + 1;
        for (size_t j = 0; j < std::max<size_t>(tops.size(), 1); ++j) {
            const int from = j == 0 ? exposed.top() : std::max(tops[j], exposed.top());
            const int to = j + 1 < tops.size() ? std::min(tops[j + 1], last) : last;
            if (to > from)
                rows.emplace_back(exposed.left(), from, exposed.width(), to - from);
        }
        return rows;
    }

    QPlainTextEdit *m_pane;
    bool m_slicing = false;
};

} // namespace

void ClipPaintingToRows(QPlainTextEdit *pane)
{
    new RowSlicer(pane);
}
