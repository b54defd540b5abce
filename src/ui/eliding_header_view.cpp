/*
 * Replaces a tree view's header with one that paints each section through the style, after cutting
 * its caption to the label's width. When the caption does not fit, it shows the whole caption as
 * the tool tip. captionFits rebuilds the same style option and label rect that paintSection uses,
 * so the tip appears exactly for the sections drawn cut. The caption palette is cached by palette
 * key in mutable members, since painting is const.
 */
#include "eliding_header_view.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <QTreeView>

ElidingHeaderView::ElidingHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{}

ElidingHeaderView *ElidingHeaderView::installOn(QTreeView *view)
{
    // The old header's settings are read before setHeader puts the new header in its place.
    const QHeaderView *old = view->header();
    auto *header = new ElidingHeaderView(view);
    header->setSectionsClickable(old->sectionsClickable());
    header->setSectionsMovable(old->sectionsMovable());
    header->setStretchLastSection(old->stretchLastSection());
    header->setDefaultAlignment(old->defaultAlignment());
    view->setHeader(header);
    return header;
}

void ElidingHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // An invalid rect, such as one of a section with zero width, has nothing to paint.
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    // Fills in that section's text and state; the rect is set afterwards, because this step does
    // not give the painted one.
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    // The label rect leaves out the margins and any sort indicator, so a 120-pixel caption in an
    // 80-pixel label is elided to what fits in those 80 pixels.
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    option.text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, label.width());
    option.palette = captionPalette(option.palette);
    painter->save();
    // Save and restore keep the style's pen and brush changes from reaching the next section.
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}

const QPalette &ElidingHeaderView::captionPalette(const QPalette &palette) const
{
    // The key starts at 0, so the first paint always builds the palette.
    if (palette.cacheKey() != m_captionPaletteSource) {
        m_captionPaletteSource = palette.cacheKey();
        // A caption stands on the button face, whatever colour the window around it has; some
        // styles draw it in the window's text colour.
        m_captionPalette = palette;
        m_captionPalette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
    }
    return m_captionPalette;
}

QString ElidingHeaderView::captionOf(int logicalIndex) const
{
    // With no model there is no caption, and the empty string is returned.
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

bool ElidingHeaderView::captionFits(int logicalIndex) const
{
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    // Rebuilds the geometry paintSection receives, from the section's viewport position and size.
    option.rect = QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex),
                        viewport()->height());
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    // A caption exactly as wide as the label counts as fitting.
    return option.fontMetrics.horizontalAdvance(option.text) <= label.width();
}

bool ElidingHeaderView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        // logicalIndexAt gives -1 where the cursor is past every section.
        const int section = logicalIndexAt(help->pos());
        if (section >= 0 && !captionFits(section)) {
            // The rect keeps the tip shown only while the cursor stays over that section.
            QToolTip::showText(help->globalPos(), captionOf(section), this,
                               QRect(sectionViewportPosition(section), 0, sectionSize(section),
                                     viewport()->height()));
            // Consumes the event. Sections whose caption fits fall through to the base class's own
            // tip handling.
            return true;
        }
    }
    return QHeaderView::viewportEvent(event);
}
