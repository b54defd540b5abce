/*
 * Table-driven tests for converting between wire bytes and QString: DecodeAnsi/EncodeAnsi for the
 * ANSI code page, DecodeUtf8/EncodeUtf8, and NextAnsiField. Each _data slot fills columns that the
 * slot of the same name fetches row by row. The rows require ANSI decoding to be reversible for
 * any byte sequence, including bytes that form no character. They also require text with no ANSI
 * form to encode lossily, and invalid UTF-8 to decode to an empty string. NextAnsiField is checked
 * against NextField followed by DecodeAnsi, on two readers over one datagram.
 */
#include "field_reader.h"
#include "wire_text.h"

#include <QTest>

class TestWireText : public QObject {
    Q_OBJECT

private slots:
    void convertsAnsi_data();
    void convertsAnsi();
    void encodesUnmappableAsQuestionMark_data();
    void encodesUnmappableAsQuestionMark();
    void decodesUtf8Strictly_data();
    void decodesUtf8Strictly();
    void givesAnyAnsiBytesBack_data();
    void givesAnyAnsiBytesBack();
    void readsAnsiFieldsAsTheGeneralWay_data();
    void readsAnsiFieldsAsTheGeneralWay();
};

void TestWireText::convertsAnsi_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii") << QByteArray("Arena/PSP") << QStringLiteral("Arena/PSP");
    QTest::newRow("hiragana") << QByteArray("\x82\xa0") << QStringLiteral("\u3042");
    QTest::newRow("japanese caption")
        << QByteArray("\x83\x8d\x83\x4f\x83\x43\x83\x93") << QStringLiteral("ログイン");
    // The second byte of this pair lies in the ASCII range, so the row checks that it is taken
    // with its lead byte and not read as a character of its own, while the "a" after it still is.
    QTest::newRow("trail byte in the ascii range") << QByteArray("\x81\x5f"
                                                                 "a")
                                                   << QStringLiteral("\uff3c"
                                                                     "a");
    QTest::newRow("half-width katakana") << QByteArray("\xb1") << QStringLiteral("\uff71");
    // Control codes, 0x1a among them, must pass unchanged both ways, even next to a two-byte
    // character.
    QTest::newRow("control codes stay themselves")
        << QByteArray("\x1a\x1c\x7f\x82\xa0\x1a") << QStringLiteral("\x1a\x1c\x7f\u3042\x1a");
}

void TestWireText::convertsAnsi()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    // Each row is checked both ways, so the mapping in these rows is exact in both directions.
    QCOMPARE(DecodeAnsi(bytes), text);
    QCOMPARE(EncodeAnsi(text), bytes);
}

void TestWireText::encodesUnmappableAsQuestionMark_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("euro sign") << QStringLiteral("5\u20ac") << QByteArray("5?");
    // The emoji is two UTF-16 units in the QString yet gives a single '?', so encoding goes by
    // code point and not by unit.
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("among mappable ones")
        << QStringLiteral("\u3042\u20ac\u3042") << QByteArray("\x82\xa0?\x82\xa0");
    // QChar(0) writes no byte, and the text after it still does, so encoding does not stop there.
    QTest::newRow("a real NUL is left out")
        << QString(QStringLiteral("a") + QChar(0) + u'b') << QByteArray("ab");
}

void TestWireText::encodesUnmappableAsQuestionMark()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QCOMPARE(EncodeAnsi(text), bytes);
}

void TestWireText::decodesUtf8Strictly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("ascii") << QByteArray("hello") << QStringLiteral("hello");
    QTest::newRow("hiragana") << QByteArray("\xe3\x81\x82") << QStringLiteral("\u3042");
    QTest::newRow("emoji") << QByteArray("\xf0\x9f\x98\x80") << QStringLiteral("\U0001F600");
    QTest::newRow("invalid byte") << QByteArray("ok\xff") << QString();
    QTest::newRow("cut-off sequence") << QByteArray("ok\xe3\x81") << QString();
    QTest::newRow("code page 932 is not utf-8") << QByteArray("\x82\xa0") << QString();
    QTest::newRow("overlong form") << QByteArray("\xc0\xaf") << QString();
}

void TestWireText::decodesUtf8Strictly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    QCOMPARE(DecodeUtf8(bytes), text);
    // Rows that expect empty text are invalid input, so they have no text to encode back; only
    // valid rows are checked the other way.
    if (!text.isEmpty())
        QCOMPARE(EncodeUtf8(text), bytes);
}

void TestWireText::givesAnyAnsiBytesBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("characters"); // how many the text holds

    QTest::newRow("byte 0x80") << QByteArray("a\x80") << 2;
    QTest::newRow("byte 0xa0") << QByteArray("\xa0z") << 2;
    QTest::newRow("bytes 0xfd to 0xff") << QByteArray("\xfd\xfe\xff") << 3;
    QTest::newRow("lead byte at the end") << QByteArray("Jos\x82") << 4;
    QTest::newRow("latin-1 e acute") << QByteArray("Jos\xe9") << 4;
    QTest::newRow("invalid pair") << QByteArray("\x81\x20x") << 3;
    QTest::newRow("lead byte before a control code") << QByteArray("\x82\x1a") << 2;
    QTest::newRow("duplicate of an extension row") << QByteArray("\xed\x40") << 2;
    QTest::newRow("a NUL byte") << QByteArray("a\0b", 3) << 3;
    QTest::newRow("mixed with good characters") << QByteArray("\x82\xa0\x80\x82\xa0") << 3;
    // A whole datagram of pairs taken one by one, and of runs between kept bytes.
    QTest::newRow("a control code and 8,100 lead bytes")
        << "\x1a" + QByteArray(8100, '\x81') << 4051;
    // 6,000 bytes plus "z": each repeat gives one character for the pair and one for the kept
    // 0x80, so 2,000 × 2 + 1 = 4,001.
    QTest::newRow("kept bytes between characters, 2,000 times")
        << QByteArray("\x82\xa0\x80").repeated(2000) + "z" << 4001;
}

void TestWireText::givesAnyAnsiBytesBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, characters);

    const QString text = DecodeAnsi(bytes);
    QCOMPARE(text.size(), characters);
    QCOMPARE(EncodeAnsi(text), bytes);
    // No byte is lost or merged into another: a neighbour that differs in one byte stays apart.
    QByteArray neighbour = bytes;
    // Flips the lowest bit of the last byte; every row here has at least one byte.
    neighbour[neighbour.size() - 1] = char(neighbour.back() ^ 1);
    QVERIFY(DecodeAnsi(neighbour) != text);
}

void TestWireText::readsAnsiFieldsAsTheGeneralWay_data()
{
    QTest::addColumn<QByteArray>("datagram");

    QTest::newRow("plain") << QByteArray("Arena/room 1;bob;a line;");
    QTest::newRow("empty fields") << QByteArray(";;x;;");
    QTest::newRow("escaped separator") << QByteArray("a\x02b;\x02;");
    QTest::newRow("a NUL byte") << QByteArray("a\0b;c;", 7);
    QTest::newRow("bytes past ASCII") << QByteArray("Jos\xe9;\x82\xa0;\x7f;\x80;");
    QTest::newRow("control codes") << QByteArray("\x01\x1a\x1c;\t\r\n;");
    QTest::newRow("no separator at the end") << QByteArray("last");
    QTest::newRow("nothing") << QByteArray();
}

void TestWireText::readsAnsiFieldsAsTheGeneralWay()
{
    QFETCH(QByteArray, datagram);
    FieldReader fast{datagram, 0};
    FieldReader general{datagram, 0};
    // One read past the end as well.
    for (int field = 0; field <= datagram.count(';') + 1; ++field) {
        const QString read = NextAnsiField(fast);
        const QString expected = DecodeAnsi(NextField(general));
        QCOMPARE(read, expected);
        // QCOMPARE counts a null and an empty QString as equal, so nullness is checked on its own.
        QCOMPARE(read.isNull(), expected.isNull());
        // Both readers must stop at the same offset, or the next field would start in a different
        // place.
        QCOMPARE(fast.position, general.position);
    }
}

// No QApplication is created, so nothing here may use widgets.
QTEST_APPLESS_MAIN(TestWireText)
#include "tst_wire_text.moc"
