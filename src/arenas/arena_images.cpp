/*
 * Paints the arena icons and pictures as small drawings on a 16-unit grid and hands them out as
 * lists whose order is what their users index by. The tree and vector lists are read by position.
 * The private arena pair follows the create dialog's Open then Locked order, and the mode images
 * follow the status dialog's three entries. Pixmaps are drawn for the pixel ratio passed in.
 */
#include "arena_images.h"

#include "composed_pictures.h"
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>

using namespace Picture;

namespace {

PictureFunction userWithMarker(const QColor &colour)
{
    // A figure with a coloured dot at its lower right; the three client states differ only in the
    // dot's colour.
    return [colour](QPainter &p) {
        person(p, QRectF(1, 1, 11, 14), QColor(90, 130, 190));
        marker(p, QRectF(10, 10, 6, 6), colour);
    };
}

} // namespace

QList<QIcon> TreeViewImageList()
{
    return iconsOf({
        globeWithArrow(),                                                // 0 run-time node
        twoPersons(true),                                                // 1 root
        twoPersons(false),                                               // 2 root, selected
        draw([](QPainter &p) { globe(p, QRectF(0, 0, 16, 16), true); }), // 3 arena
        draw([](QPainter &p) { globe(p, QRectF(0, 0, 16, 16)); }),       // 4 arena, selected
        draw([](QPainter &p) { magnifier(p, kWhole); }),                 // 5 magnifier
    });
}

QList<QIcon> VecterListImageList()
{
    return iconsOf({
        globeWithArrow(),
        globeWithMonitor(),
        draw([](QPainter &p) { globeWithMonitor()(p); },
             [](QPainter &p) { padlock(p, QRectF(0, 8, 7, 8)); }),
    });
}

QList<QIcon> ClientStateImageList()
{
    QList<PictureFunction> pictures = {userWithMarker(kYellow), userWithMarker(kBlue),
                                       userWithMarker(kRed)};
    const QList<PictureFunction> statuses = hostingStatuses();
    // Each hosting status appears twice, plain from index 3 and faded four places later, so these
    // indices hold only while hostingStatuses gives four pictures.
    pictures += statuses; // 3 to 6
    for (const PictureFunction &picture : statuses)
        pictures.append(Faded(picture)); // 7 to 10
    return iconsOf(pictures);
}

QPixmap FailedToJoinPicture(qreal devicePixelRatio)
{
    return PaintedPixmap(
        [](QPainter &p) {
            globe(p, QRectF(0, 0, 13, 13));
            noEntry(p, kBadge);
        },
        16, 48, devicePixelRatio);
}

namespace {

void arenaWithCable(QPainter &p)
{
    globe(p, QRectF(0, 0, 12, 12));
    // The network cable, down and out to the right, with its plug.
    p.setPen(QPen(QColor(60, 60, 70), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable(QPointF(9, 10));
    cable.cubicTo(QPointF(10, 14), QPointF(13, 14), QPointF(13, 11));
    p.drawPath(cable);
    // The pen is turned off before the plug, so the yellow square is filled without the cable's
    // dark outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 180, 40));
    p.drawRect(QRectF(11.5, 8.5, 3, 3));
}

} // namespace

QList<QPixmap> PrivateArenaIcons(qreal devicePixelRatio)
{
    // Open first and locked second, matching the create dialog's Icon values that index this list;
    // both are given at 48, the size its icon label is fixed to.
    return {PaintedPixmap(arenaWithCable, 16, 48, devicePixelRatio),
            PaintedPixmap(
                [](QPainter &p) {
                    arenaWithCable(p);
                    padlock(p, QRectF(0, 8, 7, 8));
                },
                16, 48, devicePixelRatio)};
}

QPixmap ArenaStatusPicture(qreal devicePixelRatio)
{
    return PaintedPixmap(hostingStatus(HostingStatus::Hosting), 16, 46, devicePixelRatio);
}

QList<QIcon> ArenaStatusModeImages()
{
    using enum HostingStatus;
    return iconsOf(
        {hostingStatus(NotHosting), hostingStatus(Hosting), hostingStatus(DedicatedHost)});
}
