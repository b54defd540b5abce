#include "pale_palette.h"

namespace {

const QColor kText(0, 0, 0);
// Dark enough for 4.5 : 1 on the palest pink of the windows, on white and on the button face.
const QColor kDisabledText(80, 80, 80);
const QColor kPlaceholder(96, 96, 96);
const QColor kBase(255, 255, 255);
const QColor kDisabledBase(240, 240, 240);
const QColor kButton(225, 225, 225);
const QColor kHighlight(0, 90, 180);
const QColor kLink(0, 0, 204);
const QColor kLinkVisited(85, 26, 139);
const QColor kToolTipBase(255, 255, 225);

} // namespace

QPalette PalePalette(const QColor &background)
{
    QPalette palette;
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? kDisabledText : kText;
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, disabled ? kDisabledBase : kBase);
        palette.setColor(group, QPalette::AlternateBase, kDisabledBase);
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::PlaceholderText, kPlaceholder);
        palette.setColor(group, QPalette::Button, kButton);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::BrightText, kBase);
        palette.setColor(group, QPalette::Light, kBase);
        palette.setColor(group, QPalette::Midlight, kButton.lighter(110));
        palette.setColor(group, QPalette::Mid, kButton.darker(150));
        palette.setColor(group, QPalette::Dark, kButton.darker(200));
        palette.setColor(group, QPalette::Shadow, kText);
        palette.setColor(group, QPalette::Highlight, disabled ? kDisabledText : kHighlight);
        palette.setColor(group, QPalette::HighlightedText, kBase);
        palette.setColor(group, QPalette::Link, kLink);
        palette.setColor(group, QPalette::LinkVisited, kLinkVisited);
        palette.setColor(group, QPalette::ToolTipBase, kToolTipBase);
        palette.setColor(group, QPalette::ToolTipText, kText);
    }
    return palette;
}
