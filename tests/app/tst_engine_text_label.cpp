/*
 * Tests EngineTextLabel, which shows text in a fixed number of lines and a fixed width. Runs of
 * line breaks collapse, and the last shown line ends in an ellipsis when it is cut. The rows
 * expect a tooltip exactly where the shown text differs from the text set. Neither the size hint
 * nor the tooltip grows without bound with the text, and text() returns the text as set.
 */
#include "engine_text_label.h"
#include "line_breaks.h"

#include <QApplication>
#include <QHelpEvent>
#include <QScreen>
#include <QTest>

class TestEngineTextLabel : public QObject {
    Q_OBJECT

private slots:
    void showsWhatFitsItsPlace_data();
    void showsWhatFitsItsPlace();
    void neverSizesItsWindowByTheText();
    void keepsItsTipOnTheScreen_data();
    void keepsItsTipOnTheScreen();
};

void TestEngineTextLabel::showsWhatFitsItsPlace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("tip");

    // U+2026, the single-character ellipsis that ends a cut line.
    const QString ellipsis(QChar(0x2026));
    QTest::newRow("a short text whole") << "bob" << 1 << QStringList{"bob"} << false;
    // A run of line breaks becomes one blank on a single line; a tip is expected because the shown
    // text differs from the text set.
    QTest::newRow("line breaks on one line as blanks")
        << "a\r\n\r\nb" << 1 << QStringList{"a b"} << true;
    QTest::newRow("8,000 line feeds after a word")
        << QStringLiteral("a") + QString(8000, u'\n') + u'b' << 1 << QStringList{"a b"} << true;
    QTest::newRow("wrapped lines, a run of breaks as one")
        << "one\n\n\n\ntwo\nthree" << 3 << QStringList{"one", "two", "three"} << false;
    QTest::newRow("more lines than its place: the last ends cut")
        << "one\ntwo\nthree\nfour" << 3 << QStringList{"one", "two", "three" + ellipsis} << true;
    // Breaks also collapse when the text wraps: 7,000 feeds between two fields give exactly two
    // lines with nothing cut, so no tip.
    QTest::newRow("a field of 7,000 line feeds")
        << QStringLiteral("Age: ") + QString(7000, u'\n') + QStringLiteral("GCN: y") << 2
        << QStringList{"Age:", "GCN: y"} << false;
    QTest::newRow("every kind of line break starts a line")
        << QStringLiteral("one\u2028two\u0085three\vfour") << 4
        << QStringList{"one", "two", "three", "four"} << false;
    // Combining marks on one letter are capped at kMostMarksPerCharacter, and no tip is expected
    // for the dropped ones.
    QTest::newRow("a letter under 4,000 accents shows a few")
        << QStringLiteral("e") + QString(4000, QChar(0x0301)) << 1
        << QStringList{QStringLiteral("e") + QString(kMostMarksPerCharacter, QChar(0x0301))}
        << false;
}

void TestEngineTextLabel::showsWhatFitsItsPlace()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(QStringList, shown);
    QFETCH(bool, tip);

    EngineTextLabel label(nullptr, lines, 200);
    label.setText(text);
    // Sized by its own hint, which is the place for the given number of lines.
    label.resize(label.sizeHint());
    QCOMPARE(label.shownLines(), shown);
    QCOMPARE(!label.toolTipText().isEmpty(), tip);
    QCOMPARE(label.text(), text); // the code and the accessibility tree see all of it
}

void TestEngineTextLabel::neverSizesItsWindowByTheText()
{
    QWidget window;
    EngineTextLabel label(&window, 2, 120);
    const QSize empty = label.sizeHint();
    // 65,536 letters leave the hint as it was while empty: the text never widens or heightens the
    // label.
    label.setText(QString(65536, u'W'));
    QCOMPARE(label.sizeHint(), empty);
    QVERIFY(!label.hasHeightForWidth());
    label.resize(empty);
    const QStringList shown = label.shownLines();
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.last().endsWith(QChar(0x2026)));
    for (const QString &line : shown)
        QVERIFY(label.fontMetrics().horizontalAdvance(line) <= label.contentsRect().width());
    // The tip is capped at 1,000 of the 65,536 letters, plus one ellipsis.
    QCOMPARE(label.toolTipText().size(), 1000 + 1); // and the "…"
}

void TestEngineTextLabel::keepsItsTipOnTheScreen_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("one word of 1,000 letters") << QString(1000, u'W');
    // 500 characters of two UTF-16 units each, which makes 1,000 units.
    QTest::newRow("1,000 characters outside the basic plane")
        << QString(QStringLiteral("\U0001F600")).repeated(500);
    QTest::newRow("words of 100 letters") << (QString(100, u'm') + u' ').repeated(10);
}

void TestEngineTextLabel::keepsItsTipOnTheScreen()
{
    QFETCH(QString, text);

    QWidget window;
    EngineTextLabel label(&window, 1, 120);
    label.setText(text);
    window.show();
    // A ToolTip help event at a point inside the label, as a resting pointer would send it.
    QHelpEvent rest(QEvent::ToolTip, QPoint(2, 2), label.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&label, &rest);
    const QWidget *tip = nullptr;
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        // Qt's tooltip window has this object name; the visible one is the label's tip.
        if (widget->objectName() == u"qtooltip_label" && widget->isVisible())
            tip = widget;
    }
    QVERIFY(tip);
    const QSize screen = tip->screen()->availableSize();
    // The tip must fit the screen's available area; the failure message gives the tip's size.
    QVERIFY2(tip->width() <= screen.width() && tip->height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(tip->width()).arg(tip->height())));
}

QTEST_MAIN(TestEngineTextLabel)
#include "tst_engine_text_label.moc"
