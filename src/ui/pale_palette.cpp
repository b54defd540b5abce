/*
 * Builds palettes for windows with a fixed background. PalePalette fixes the window colour, its
 * text and the link colours. PaleControlsPalette starts from it and fixes light controls on top.
 */
#include "pale_palette.h"

namespace {

const QColor kText(0, 0, 0);
// Dark enough for 4.5 : 1 on the palest pink of the windows.
const QColor kDisabledText(80, 80, 80);
const QColor kLink(0, 0, 204);
const QColor kLinkVisited(85, 26, 139);

} // namespace

QPalette PalePalette(const QColor &background)
{
    QPalette palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::WindowText,
                         group == QPalette::Disabled ? kDisabledText : kText);
        palette.setColor(group, QPalette::Link, kLink);
        palette.setColor(group, QPalette::LinkVisited, kLinkVisited);
    }
    return palette;
}

QPalette PaleControlsPalette(const QColor &background)
{
    QPalette palette = PalePalette(background);
    // The input boxes are white under the same dark text as the window.
    const QColor base(255, 255, 255);
    const QColor button(225, 225, 225);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor text = group == QPalette::Disabled ? kDisabledText : kText;
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::Light, base);
        // The bevel shades derive from the button grey: darker(200) halves its value, taking 225
        // to about 112.
        palette.setColor(group, QPalette::Midlight, button.lighter(110));
        palette.setColor(group, QPalette::Mid, button.darker(150));
        palette.setColor(group, QPalette::Dark, button.darker(200));
        palette.setColor(group, QPalette::Shadow, kText);
    }
    return palette;
}
