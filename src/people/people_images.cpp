/*
 * Paints the icons and pixmaps used by the contact and profile windows out of the Picture helpers.
 * The row icons, the seven action icons and the single pixmaps for the add-contact dialog, the
 * default profile and user search are each composed by drawing several layers in turn.
 */
#include "people_images.h"

#include "composed_pictures.h"
#include "pictures.h"

#include <QPainter>

using namespace Picture;

QList<QIcon> ContactListImageList()
{
    // The order here sets the meaning of ContactListModel::Image: index 0 is used for Offline and
    // index 1 for Online.
    return iconsOf({twoPersons(true), twoPersons(false)});
}

// The seven icons are read by index, so they must keep the order of ContactAction and
// kContactActions.
QList<QIcon> ContactActionImages()
{
    // The first three action icons layer a badge over this blue person drawn in an 11 by 15
    // rectangle at the top left.
    const auto person = [](QPainter &p) { Picture::person(p, QRectF(0, 0, 11, 15), kBlue); };
    return iconsOf({
        draw(person, [](QPainter &p) { plus(p, kBadge); }),
        draw(person, [](QPainter &p) { cross(p, kBadge, kRed); }),
        draw(person, [](QPainter &p) { info(p, kBadge); }),
        draw([](QPainter &p) { bubble(p, QRectF(0, 1, 16, 14)); }),
        globeWithArrow(),
        draw([](QPainter &p) { envelope(p, QRectF(0, 1, 16, 14), true); }),
        draw([](QPainter &p) { refresh(p, kWhole); }),
    });
}

QPixmap AddContactPicture(qreal devicePixelRatio)
{
    return PaintedPixmap(
        draw([](QPainter &p) { twoPersons(false)(p); }, [](QPainter &p) { plus(p, kBadge); }), 16,
        48, devicePixelRatio);
}

QPixmap DefaultProfilePicture(qreal devicePixelRatio)
{
    return PaintedPixmap(twoPersons(false), 16, 48, devicePixelRatio);
}

QPixmap FindUserPicture(qreal devicePixelRatio)
{
    return PaintedPixmap(draw([](QPainter &p) { Picture::person(p, QRectF(0, 0, 11, 15), kBlue); },
                              [](QPainter &p) { magnifier(p, QRectF(7, 7, 9, 9)); }),
                         16, 48, devicePixelRatio);
}
