#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// The contact list's row pictures: 0 offline (two people, greyed), 1 online (in colour).
QList<QIcon> ContactListImageList();
// The contact list window's tool bar, in the order of its actions: add, delete, user info,
// private message, go to the contact's arena, invite, refresh.
QList<QIcon> ContactActionImages();
// 48 by 48: the add-contact dialog's picture, the profile's default picture (two people), the
// find-user dialog's picture.
QPixmap AddContactPicture(qreal devicePixelRatio);
QPixmap DefaultProfilePicture(qreal devicePixelRatio);
QPixmap FindUserPicture(qreal devicePixelRatio);
