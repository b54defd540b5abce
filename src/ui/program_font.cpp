/*
 * Chooses the program's font: Tahoma at 8 points when the font database has it, after loading
 * Wine's copies as application fonts if needed, otherwise the system's general font at 8 points.
 */
#include "program_font.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

} // namespace

bool ProvideTahoma()
{
    if (QFontDatabase::families().contains(kTahoma))
        return true;
    // Wine's folder is no folder of the desktop's fonts: its Tahoma is loaded for this program.
    bool loaded = false;
    for (const char *file : {"tahoma.ttf", "tahomabd.ttf"}) {
        const QString path = QStringLiteral("/usr/share/wine/fonts/") + QLatin1String(file);
        if (QFile::exists(path))
            loaded = QFontDatabase::addApplicationFont(path) >= 0 || loaded;
    }
    // A loaded file need not name its family Tahoma, so the database is asked again.
    return loaded && QFontDatabase::families().contains(kTahoma);
}

QFont ProgramFont(bool tahoma)
{
    QFont font = tahoma ? QFont(kTahoma) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

QFont ProgramFont()
{
    return ProgramFont(ProvideTahoma());
}

void UseProgramFont(bool tahoma)
{
    QApplication::setFont(ProgramFont(tahoma));
}

void UseProgramFont()
{
    UseProgramFont(ProvideTahoma());
}
