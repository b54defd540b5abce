#include "program_language.h"

#include <QCoreApplication>

bool ProgramLanguage::readsJapanese(const QLocale &locale)
{
    const QStringList languages = locale.uiLanguages();
    return !languages.isEmpty() && QLocale(languages.first()).language() == QLocale::Japanese;
}

ProgramLanguage::ProgramLanguage(const QLocale &locale)
{
    if (readsJapanese(locale))
        return;
    // Built into the program, so an installed copy never depends on where it was installed.
    if (m_english.load(QStringLiteral(":/i18n/tovrelui_en.qm")))
        m_installed = QCoreApplication::installTranslator(&m_english);
}

ProgramLanguage::~ProgramLanguage()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_english);
}
