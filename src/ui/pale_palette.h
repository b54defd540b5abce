#pragma once

#include <QColor>
#include <QPalette>

// The colours of a window whose background the design fixes: the texts that stand on it are
// fixed with it, dark, at least 4.5 : 1 whatever palette the desktop gives. Buttons, input boxes
// and lists keep the desktop's colours, face and text together, as its style draws them (a
// style may draw them in its own colours, whatever the palette says).
QPalette PalePalette(const QColor &background);
// The same with the controls fixed too, light, for a control whose texts stand on the window's
// own colours, such as a tab strip.
QPalette PaleControlsPalette(const QColor &background);
