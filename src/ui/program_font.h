#pragma once

#include <QFont>

// The windows are laid out for Tahoma at 8 points. Where it is installed, the program uses it
// (Debian's fonts-wine has a metric-compatible one, in Wine's own folder, which it loads from
// there); elsewhere the desktop's font for windows, at the same size.
QFont ProgramFont();
// Makes ProgramFont the application's font.
void UseProgramFont();
