#include "eliding_header_view.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QTreeView>

ElidingHeaderView::ElidingHeaderView(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{}

ElidingHeaderView *ElidingHeaderView::installOn(QTreeView *view)
{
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
    if (!rect.isValid())
        return;
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const QRect label = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    option.text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, label.width());
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}
