/*
 * Checks how Bookmarks turns a Bookmarks.txt file into menu entries and what choosing an entry
 * does. BookmarkRoom writes the file into a temporary folder and puts the refresh action and a
 * separator at the head of a menu. It then plugs the Bookmarks object into the subsystem fixture
 * and refreshes once, so every expected menu starts with the refresh caption and "-". The cases
 * compare the menu's captions, trigger an entry and read the path RecordingVectors received,
 * refresh again, feed oversized input, and put a FIFO, a device link or a folder where the file
 * should be.
 */
#include "bookmarks.h"
#include "subsystem_fixture.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Records where the user is taken, as the vector navigation would.
class RecordingVectors final : public VectorEntry {
public:
    // Only paths passed to EnterVector are kept; the current path is empty and returning to the
    // top level does nothing.
    QString currentVectorPath() const override { return {}; }
    void EnterVector(const QString &path) override { entered.append(path); }
    void ReturnToTopLevel() override {}
    QStringList entered;
};

struct BookmarkRoom {
    explicit BookmarkRoom(const QByteArray &file)
    {
        // A null array writes no file at all, whereas an empty but non-null array would still
        // create an empty file; the "no file" and special-file cases rely on this.
        if (!file.isNull()) {
            QFile bookmarks(folder.filePath(QStringLiteral("Bookmarks.txt")));
            bookmarks.open(QIODevice::WriteOnly);
            bookmarks.write(file);
        }
        // These two items exist before the first refresh, so bookmark entries start at index 2.
        menu.addAction(fixture.actions.action(ActionId::RefreshBookmarks));
        menu.addSeparator();
        fixture.plugIn(bookmarks);
        bookmarks.RefreshBookmarks();
    }

    // The menu as captions, "-" for a separator.
    QStringList items() const
    {
        QStringList captions;
        for (const QAction *action : menu.actions())
            captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    }
    QAction *item(int index) const { return menu.actions().at(index); }

    SubsystemFixture fixture;
    QTemporaryDir folder;
    QMenu menu;
    RecordingVectors vectors;
    // Members are built in declaration order, so the fixture, folder, menu and vectors exist
    // before this initializer takes their addresses and path; placing this member above them would
    // hand it unbuilt objects.
    Bookmarks bookmarks{{
        .bookmarkMenu = &menu,
        .vectors = &vectors,
        .folders = {QString(), folder.path()},
        .guard = &fixture.guard,
    }};
};

const QString kRefresh = QStringLiteral("ブックマークの更新");

} // namespace

class TestBookmarks : public QObject {
    Q_OBJECT

private slots:
    void buildsTheMenuFromTheFile_data();
    void buildsTheMenuFromTheFile();
    void entersTheChosenPath_data();
    void entersTheChosenPath();
    void rebuildsFromScratchOnRefresh();
    void capsAHugeFile();
    void readsOnlyARegularFile_data();
    void readsOnlyARegularFile();
};

void TestBookmarks::buildsTheMenuFromTheFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("items");

    // The "#" line adds no item, CRLF endings leave no stray characters, "-" becomes a separator
    // and a line with no TAB shows whole as its caption.
    QTest::newRow("the example") << QByteArray("# mine\r\nPSP Action\tArena/PSP/Action\r\n-\r\n"
                                               "Arena/Test\r\n")
                                 << QStringList{kRefresh, "-", "PSP Action", "-", "Arena/Test"};
    QTest::newRow("no file") << QByteArray() << QStringList{kRefresh, "-"};
    // "a\n\nb\n" gives a, an empty caption and b; the final line break starts no fourth item.
    QTest::newRow("an empty line is an entry, a last line break is not")
        << QByteArray("a\n\nb\n") << QStringList{kRefresh, "-", "a", "", "b"};
    QTest::newRow("utf-8") << QByteArray("\xe6\x97\xa5\xe6\x9c\xac\tArena/JP\n")
                           << QStringList{kRefresh, "-", QStringLiteral("日本")};
    QTest::newRow("code page 932 where not utf-8")
        << QByteArray("\x93\xfa\x96\x7b\tArena/JP\n")
        << QStringList{kRefresh, "-", QStringLiteral("日本")};
    // The length 7 is passed because the data begins with a zero byte, which would end a plain C
    // string and leave the array empty; the second line starts with "#" and so adds no item.
    QTest::newRow("binary junk does not hang")
        << QByteArray("\x00\xff\x01\n#\x80\n", 7)
        << QStringList{kRefresh, "-", QString(QChar(0xDC00)) + QChar(0xDCFF) + QChar(1)};
}

void TestBookmarks::buildsTheMenuFromTheFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, items);

    BookmarkRoom room(file);
    QCOMPARE(room.items(), items);
}

void TestBookmarks::entersTheChosenPath_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("path");

    QTest::newRow("caption and path")
        << QByteArray("PSP Action\tArena/PSP/Action") << "Arena/PSP/Action";
    QTest::newRow("no TAB: the whole line") << QByteArray("Arena/Test") << "Arena/Test";
    // Only the first TAB splits; everything after it, later TABs included, is the path.
    QTest::newRow("two TABs: the rest is the path") << QByteArray("A\tx\ty") << "x\ty";
    QTest::newRow("an empty line: the empty path") << QByteArray("") << "";
}

void TestBookmarks::entersTheChosenPath()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, path);

    // "# first" adds no item, so index 2 is the line under test.
    BookmarkRoom room("# first\n" + line + "\n");
    room.fixture.sessionActive = false; // bookmarks work in any state
    room.item(2)->trigger();
    QCOMPARE(room.vectors.entered, QStringList{path});
}

void TestBookmarks::rebuildsFromScratchOnRefresh()
{
    BookmarkRoom room("a\tA\n-\nb\tB\n");
    // With the constructor's refresh this makes three, yet each entry shows once, so every refresh
    // must drop the earlier items.
    room.fixture.actions.execute(ActionId::RefreshBookmarks);
    room.fixture.actions.execute(ActionId::RefreshBookmarks);
    QCOMPARE(room.items(), (QStringList{kRefresh, "-", "a", "-", "b"}));
    // The "-" line counts as an entry but gets no action, hence three entries and two actions.
    QCOMPARE(room.bookmarks.BookmarkEntries().size(), 3);
    QCOMPARE(room.bookmarks.BookmarkActions().size(), size_t(2));

    QFile::remove(room.folder.filePath(QStringLiteral("Bookmarks.txt")));
    room.fixture.actions.execute(ActionId::RefreshBookmarks);
    QCOMPARE(room.items(), (QStringList{kRefresh, "-"}));
}

void TestBookmarks::capsAHugeFile()
{
    QByteArray file;
    for (int i = 0; i < 5000; ++i)
        file += "entry " + QByteArray::number(i) + "\tArena/" + QByteArray::number(i) + "\n";
    BookmarkRoom room(file);
    // Of 5000 lines only the first 1000 are kept, so the last item is "entry 999".
    QCOMPARE(room.bookmarks.BookmarkEntries().size(), 1000);
    QCOMPARE(room.items().last(), QStringLiteral("entry 999"));

    // An 8 MiB line with no line break still yields one entry, cut to 1 MiB characters.
    const QStringList fromHugeLine = ParseBookmarkEntries(QByteArray(8 * 1024 * 1024, 'x'));
    QCOMPARE(fromHugeLine.size(), 1);
    QCOMPARE(fromHugeLine.first().size(), 1024 * 1024);
}

void TestBookmarks::readsOnlyARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a FIFO with no writer: no wait") << "fifo";
    QTest::newRow("a device") << "device";
    QTest::newRow("a folder") << "folder";
}

void TestBookmarks::readsOnlyARegularFile()
{
    QFETCH(QString, kind);
    // No file exists when the room is built; the special file is made afterwards and only the
    // following refresh meets it.
    BookmarkRoom room{QByteArray()};
    const QString path = room.folder.filePath(QStringLiteral("Bookmarks.txt"));
    // A FIFO with no writer could block an open and /dev/zero never ends; each kind must leave
    // only the menu's head and an empty ReadBookmarkEntries result.
    if (kind == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == u"device")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(QDir().mkpath(path));
    room.fixture.actions.execute(ActionId::RefreshBookmarks);
    QCOMPARE(room.items(), (QStringList{kRefresh, "-"}));
    QVERIFY(ReadBookmarkEntries(path).isEmpty());
}

QTEST_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
