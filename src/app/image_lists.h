#pragma once

#include "action_images.h"

#include <QIcon>
#include <QList>
#include <QPixmap>

// The main window's action images, each at the place its ActionImage names.
QList<QIcon> ActionImageList();

// The picture at the top left of the login dialog.
QPixmap LoginPicture(qreal devicePixelRatio);
