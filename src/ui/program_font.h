#pragma once

#include <QFont>

// The windows are laid out for Tahoma at 8 points. Where it is installed, the program uses it
// (Debian's fonts-wine has a metric-compatible one, in Wine's own folder, which it loads from
// there); elsewhere the desktop's font for windows, at the same size.
QFont ProgramFont();
// Makes ProgramFont the application's font.
void UseProgramFont();

// Whether Tahoma is there, Wine's loaded for the program where the desktop has none. Any thread
// may ask once the application is built: the font database is thread-safe.
bool ProvideTahoma();
// The same, with ProvideTahoma's answer at hand.
QFont ProgramFont(bool tahoma);
void UseProgramFont(bool tahoma);
