// Combining marks piled on the letters of one message stay inside that message's row: the rows
// of other messages around it look exactly as they do beside a plain row.

#include "form_fixture.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

namespace {

// 20 letters, each under 4 marks above and 4 below: as many as a pane shows.
const QString kMarked =
    QString(u'a' + QString(4, QChar(0x030D)) + QString(4, QChar(0x0316))).repeated(20);
const QString kPlain = QString(20, u'a');

QPlainTextEdit *paneNamed(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *pane = window->findChild<QPlainTextEdit *>(name))
            return pane;
    }
    return nullptr;
}

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

struct Shot {
    QImage image;
    int bandTop = 0;    // the middle row, in the pane's viewport
    int bandBottom = 0; // just past it
    QString text;
};

// The pane with a row above, the middle text, and a row below, as the messages put them there.
Shot paint(const QList<QByteArray> &messages, const QString &paneName)
{
    FormFixture fixture;
    fixture.logIn();
    for (const QByteArray &message : messages)
        fixture.receive(message);
    QCoreApplication::processEvents();
    QPlainTextEdit *pane = paneNamed(paneName);
    if (!pane)
        return {};
    pane->window()->resize(600, 400);
    pane->window()->show();
    QCoreApplication::processEvents();
    pane->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    Shot shot;
    for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
        if (!block.text().contains(u"below"))
            continue;
        shot.bandTop = pane->cursorRect(QTextCursor(block.previous())).top();
        shot.bandBottom = pane->cursorRect(QTextCursor(block)).top();
    }
    shot.image = pane->viewport()->grab().toImage();
    shot.text = pane->toPlainText();
    return shot;
}

// Rows that differ between the two pictures, outside the band.
QList<int> differingRowsOutside(const Shot &marked, const Shot &plain)
{
    QList<int> rows;
    const QImage &a = marked.image;
    const QImage &b = plain.image;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        if (y >= marked.bandTop && y < marked.bandBottom)
            continue;
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                rows.append(y);
                break;
            }
        }
    }
    return rows;
}

} // namespace

class TestMarksInRows : public QObject {
    Q_OBJECT

private slots:
    void keepsMarksInTheirRow_data();
    void keepsMarksInTheirRow();
};

void TestMarksInRows::keepsMarksInTheirRow_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QByteArrayList>("messages"); // "@" stands for the middle row's text

    QTest::newRow("chat pane") << QStringLiteral("ChatLogMemo")
                               << QByteArrayList{"ZOL_CLIENT_CHAT;General Chat;bob;above;",
                                                 "ZOL_CLIENT_CHAT;General Chat;bob;@;",
                                                 "ZOL_CLIENT_CHAT;General Chat;bob;below;"};
    QTest::newRow("conversation pane")
        << QStringLiteral("MessageMemo")
        << QByteArrayList{"ZOL_CLIENT_PM;bob;above;", "ZOL_CLIENT_PM;bob;@;",
                          "ZOL_CLIENT_PM;bob;below;"};
    QTest::newRow("room description")
        << QStringLiteral("MesseageMemo")
        << QByteArrayList{"ZOL_CLIENT_CHAT2;Arena;Zol Orbital Mesh;above\n@\nbelow;;1;"};
}

void TestMarksInRows::keepsMarksInTheirRow()
{
    QFETCH(QString, pane);
    QFETCH(QByteArrayList, messages);

    const auto messagesWith = [&](const QString &middle) {
        QByteArrayList filled;
        for (QByteArray message : messages)
            filled.append(message.replace("@", utf8(middle)));
        return filled;
    };
    const Shot marked = paint(messagesWith(kMarked), pane);
    const Shot plain = paint(messagesWith(kPlain), pane);
    QVERIFY(!marked.image.isNull() && !plain.image.isNull());
    QVERIFY(marked.bandBottom > marked.bandTop);
    QCOMPARE(marked.bandTop, plain.bandTop);
    QCOMPARE(marked.bandBottom, plain.bandBottom);
    // The marks are there to be drawn (where the font puts them far off, all is cut off)...
    QVERIFY(marked.text.contains(QChar(0x030D)));
    // ...and nothing of them outside their row.
    QCOMPARE(differingRowsOutside(marked, plain), QList<int>{});
}

QTEST_MAIN(TestMarksInRows)
#include "tst_marks_in_rows.moc"
