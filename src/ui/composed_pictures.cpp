/*
 * Builds the composite pictures by returning lambdas that paint several motifs, one after another,
 * into one painter, so each later motif covers the earlier ones where they overlap. The hosting
 * pictures form a list indexed by the number of a HostingStatus. iconsOf turns any such list into
 * icons through PaintedIcon.
 */
#include "composed_pictures.h"

#include "pictures.h"

#include <QPainter>

namespace Picture {

PictureFunction globeWithArrow()
{
    return [](QPainter &p) {
        globe(p, QRectF(0, 0, 13, 13));
        // The arrow is drawn last, in a rect from 8 to 16 that overlaps the globe's 0 to 13, so it
        // stands over the globe's lower right corner.
        arrow(p, QRectF(8, 8, 8, 8), 135, kGreen);
    };
}

PictureFunction globeWithMonitor()
{
    return [](QPainter &p) {
        globe(p, QRectF(0, 0, 12, 12));
        monitor(p, QRectF(7, 7, 9, 9));
    };
}

QList<PictureFunction> hostingStatuses()
{
    // The order must match HostingStatus: NotHosting 0, Joining 1, Hosting 2, DedicatedHost 3.
    return {
        globeWithMonitor(),
        [](QPainter &p) {
            globe(p, QRectF(0, 0, 12, 12));
            monitor(p, QRectF(7, 7, 9, 9));
            arrow(p, QRectF(0, 9, 7, 7), 90, QColor(240, 150, 30));
        },
        [](QPainter &p) {
            house(p, QRectF(0, 0, 12, 12));
            monitor(p, QRectF(7, 7, 9, 9));
        },
        [](QPainter &p) {
            house(p, QRectF(0, 0, 12, 12));
            monitor(p, QRectF(7, 7, 9, 9));
            star(p, QRectF(0, 9, 7, 7), kYellow);
        },
    };
}

PictureFunction hostingStatus(HostingStatus status)
{
    // Builds all four and keeps the one at the enum's number, so Hosting (2) gives the house with
    // a monitor.
    return hostingStatuses().at(int(status));
}

PictureFunction twoPersons(bool pale)
{
    return [pale](QPainter &p) {
        // The opacity holds for both persons drawn after it.
        if (pale)
            p.setOpacity(0.45);
        person(p, QRectF(6, 2, 9, 13), pale ? QColor(150, 150, 150) : QColor(230, 120, 40));
        // Drawn second, so this person stands in front, to the left of the first.
        person(p, QRectF(1, 3, 9, 13), pale ? QColor(170, 170, 170) : kBlue);
    };
}

QList<QIcon> iconsOf(const QList<PictureFunction> &pictures)
{
    QList<QIcon> icons;
    icons.reserve(pictures.size());
    for (const PictureFunction &picture : pictures)
        icons.append(PaintedIcon(picture));
    return icons;
}

} // namespace Picture
