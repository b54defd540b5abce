#pragma once

#include <QLocale>
#include <QTranslator>

// The program was designed with Japanese captions, hints and dialog texts. A desktop that reads
// Japanese sees them as they are; any other reads them in English. What goes on the wire and
// into the log files never changes with the language.
class ProgramLanguage {
public:
    // Whether the user's first language is Japanese (the system locale's UI languages, so
    // LANGUAGE counts before LANG).
    static bool readsJapanese(const QLocale &locale);

    // Installs the English texts into the application unless the locale reads Japanese. Build
    // it before the windows: they take their texts when they are made.
    explicit ProgramLanguage(const QLocale &locale);
    ~ProgramLanguage();
    ProgramLanguage(const ProgramLanguage &) = delete;
    ProgramLanguage &operator=(const ProgramLanguage &) = delete;

    bool showsEnglish() const { return m_installed; }

private:
    QTranslator m_english;
    bool m_installed = false;
};
