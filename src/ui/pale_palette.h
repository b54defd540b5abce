#pragma once

#include <QColor>
#include <QPalette>

// The colours of a window whose background the design fixes: dark texts, white input boxes
// and light buttons that go with it, every text at least 4.5 : 1 against what it stands on,
// whatever palette the desktop gives. Every role is set, so neither the desktop's palette nor
// a palette it sets for one kind of widget reaches inside.
QPalette PalePalette(const QColor &background);
