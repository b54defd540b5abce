#include "program_font.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace {

const QString kTahoma = QStringLiteral("Tahoma");

bool haveTahoma()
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
    return loaded && QFontDatabase::families().contains(kTahoma);
}

} // namespace

QFont ProgramFont()
{
    QFont font =
        haveTahoma() ? QFont(kTahoma) : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

void UseProgramFont()
{
    QApplication::setFont(ProgramFont());
}
