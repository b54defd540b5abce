/*
 * Builds the main window's action icons and the login dialog's picture out of painting functions.
 * ActionImageList fills one PictureFunction slot per ActionImage through a local place helper: the
 * engine rings and the hosting status icons are placed in loops, and every other image is placed
 * one by one. Many of those pair a main picture with a small badge in the same draw call. iconsOf
 * then turns the finished list into icons. LoginPicture paints a person with a key straight into a
 * pixmap.
 */
#include "image_lists.h"

#include "composed_pictures.h"
#include "pictures.h"

#include <QPainter>

#include <algorithm>

using namespace Picture;

namespace {

// The position is captured by value, so each step's function keeps its own ring position after the
// loop has moved on.
PictureFunction engine(int position)
{
    return [position](QPainter &p) { engineRing(p, kWhole, position); };
}

} // namespace

QList<QIcon> ActionImageList()
{
    // Every slot starts as an empty function. A slot still empty at the end means an ActionImage
    // was never given a picture.
    QList<PictureFunction> pictures(kActionImageCount);
    const auto place = [&pictures](ActionImage image, PictureFunction picture) {
        // In debug builds, a second placement into the same slot stops the program, so two
        // pictures mapped to one ActionImage are caught. Without the assertion, the later
        // assignment would simply replace the earlier one.
        Q_ASSERT(!pictures[int(image)]);
        pictures[int(image)] = std::move(picture);
    };
    // The loop runs from 0 through kEngineActivitySteps inclusive, so there is one ring image more
    // than the number of steps.
    for (int step = 0; step <= kEngineActivitySteps; ++step)
        place(EngineActivityImage(step), engine(step));
    const QList<PictureFunction> status = hostingStatuses();
    Q_ASSERT(status.size() == kHostingStatusCount);
    // Each hosting status yields two images: the true variant takes the picture as it is, and the
    // false variant takes the Faded form of the same picture.
    for (int hosting = 0; hosting < kHostingStatusCount; ++hosting) {
        place(StatusIconImage(true, hosting), status.at(hosting));
        place(StatusIconImage(false, hosting), Faded(status.at(hosting)));
    }
    using enum ActionImage;
    // The rectangles are in the picture's own units. Where draw gets two functions, the second one
    // paints a badge, mostly in kBadge, next to the main picture.
    place(Login, draw([](QPainter &p) { key(p, QRectF(0, 2, 16, 12)); }));
    place(ContactList,
          draw([](QPainter &p) { page(p, kWhole); }, [](QPainter &p) { twoPersons(false)(p); }));
    place(Diagnostics, draw([](QPainter &p) { graph(p, kWhole); }));
    place(ArenaStatus, globeWithMonitor());
    place(CreateArena, draw([](QPainter &p) { globe(p, QRectF(0, 0, 13, 13)); },
                            [](QPainter &p) { plus(p, kBadge); }));
    place(GoUp, draw([](QPainter &p) { arrow(p, QRectF(1, 1, 14, 14), 0, kGreen); }));
    place(AddContact, draw([](QPainter &p) { person(p, QRectF(0, 0, 11, 15), kBlue); },
                           [](QPainter &p) { plus(p, kBadge); }));
    place(Invitation, draw([](QPainter &p) { envelope(p, QRectF(0, 1, 16, 14), true); }));
    place(PrivateMessage, draw([](QPainter &p) { bubble(p, QRectF(0, 1, 16, 14)); }));
    place(UserInformation, draw([](QPainter &p) { person(p, QRectF(0, 0, 11, 15), kBlue); },
                                [](QPainter &p) { info(p, kBadge); }));
    place(BreakStream, draw([](QPainter &p) { monitor(p, QRectF(0, 0, 11, 11)); },
                            [](QPainter &p) { lightning(p, QRectF(8, 5, 8, 11)); }));
    place(Ban, draw([](QPainter &p) { noEntry(p, kWhole); }));
    place(Kick, draw([](QPainter &p) { cross(p, kWhole, kRed); }));
    place(Bookmark, draw([](QPainter &p) { star(p, kWhole, kYellow); }));
    place(OrbitalMesh, draw([](QPainter &p) { orbit(p, kWhole); }));
    place(TimeStamps, draw([](QPainter &p) { clock(p, kWhole); }));
    place(Clear, draw([](QPainter &p) { eraser(p, kWhole); }));
    place(SaveLog, draw([](QPainter &p) { disk(p, kWhole); }));
    place(SoundOn, draw([](QPainter &p) { speaker(p, kWhole, true); }));
    place(SoundOff, draw([](QPainter &p) { speaker(p, kWhole, false); },
                         [](QPainter &p) { prohibition(p, kBadge.adjusted(-1, -1, 0, 0)); }));
    place(Font, draw([](QPainter &p) { letter(p, kWhole, QStringLiteral("A"), kBlue); }));
    place(Unused, draw([](QPainter &p) { page(p, kWhole); }));
    place(Refresh, draw([](QPainter &p) { refresh(p, kWhole); }));
    place(PanelSwitch, draw([](QPainter &p) { panels(p, kWhole); }));
    place(About, draw([](QPainter &p) { info(p, kWhole); }));
    place(Footprints, draw([](QPainter &p) { footprints(p, kWhole); }));
    place(RefreshBookmarks, draw([](QPainter &p) { star(p, QRectF(0, 0, 12, 12), kYellow); },
                                 [](QPainter &p) { refresh(p, kBadge.adjusted(-1, -1, 0, 0)); }));
    // This checks that every ActionImage got a picture before the icons are made, so a missing
    // place call fails here rather than showing an empty icon.
    Q_ASSERT(std::all_of(pictures.cbegin(), pictures.cend(),
                         [](const PictureFunction &picture) { return bool(picture); }));
    return iconsOf(pictures);
}

QPixmap LoginPicture(qreal devicePixelRatio)
{
    // The person occupies 1..12 across and 0..15 down, and the key overlaps its lower right at
    // 7..16 across and 9..16 down. The 46 matches the pictureSize the login dialog reserves for
    // its picture.
    return PaintedPixmap(
        [](QPainter &p) {
            person(p, QRectF(1, 0, 11, 15), kBlue);
            key(p, QRectF(7, 9, 9, 7));
        },
        16, 46, devicePixelRatio);
}
