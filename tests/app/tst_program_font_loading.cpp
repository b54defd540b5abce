#include "program_font.h"
#include "program_font_loading.h"

#include <QApplication>
#include <QTest>

#include <optional>

// The fonts opened on a thread of their own give the program the font it would take itself.
class TestProgramFontLoading : public QObject {
    Q_OBJECT

private slots:
    void givesTheProgramFont_data();
    void givesTheProgramFont();
    void endsWhereTheProgramEndsFirst();
};

void TestProgramFontLoading::givesTheProgramFont_data()
{
    QTest::addColumn<bool>("letGo");

    QTest::newRow("let go as the application was built") << true;
    QTest::newRow("let go only when the font is asked for") << false;
}

void TestProgramFontLoading::givesTheProgramFont()
{
    QFETCH(bool, letGo);

    QApplication::setFont(QFont(QStringLiteral("Serif"), 20));
    ProgramFontLoading loading;
    std::optional<ProgramFontLoading::ApplicationBuilt> built;
    if (letGo)
        built.emplace(loading);
    loading.use();
    QCOMPARE(QApplication::font(), ProgramFont());
}

void TestProgramFontLoading::endsWhereTheProgramEndsFirst()
{
    // A second start ends before it needs a font: the thread is told so and ends.
    {
        ProgramFontLoading loading;
    }
    {
        ProgramFontLoading loading;
        const ProgramFontLoading::ApplicationBuilt built(loading);
    }
}

QTEST_MAIN(TestProgramFontLoading)
#include "tst_program_font_loading.moc"
