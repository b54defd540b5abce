/*
 * Exercises the arena user list that the form builds from "ZOL_CLIENT_" messages: FormFixture logs
 * in, feeds messages one by one, and the cases read the resulting UserListModel through rowsOf,
 * the chat text and the played sounds. Rows live while their user is in the current vector or
 * chat, or was reported by a ping or device. Vector, chat-room and messenger changes each drop one
 * part of the list. Other cases drive the privilege lists, the case-folded and exact lookups, the
 * RowPointerTable behind them, header painting, device-count texts and the holding of change
 * signals until the event loop turns.
 */
#include "action_table.h"
#include "arena_users.h"
#include "chat_log.h"
#include "form_fixture.h"
#include "row_pointer_table.h"
#include "user_list_model.h"

#include <QAction>
#include <QHeaderView>
#include <QProxyStyle>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

class TestUserList : public QObject {
    Q_OBJECT

private slots:
    void keepsRowsWhileInArenaOrChat_data();
    void keepsRowsWhileInArenaOrChat();
    void clearsPartsOfTheList_data();
    void clearsPartsOfTheList();
    void clearsTheChatOfACrowdedArena();
    void announcesNewcomersAndLeavers_data();
    void announcesNewcomersAndLeavers();
    void splitsPrivilegeLists_data();
    void splitsPrivilegeLists();
    void comparesPrivilegesExactly();
    void findsRowsInListOrder();
    void keepsLetterCaseVariantsApart();
    void findsEveryRowLeftInThePointerTable_data();
    void findsEveryRowLeftInThePointerTable();
    void keepsTheRowOfAStatusThatIsNoNumber();
    void moderatesTheSelectedUser_data();
    void moderatesTheSelectedUser();
    void keepsTheSelectionWhenTheArenaChanges();
    void paintsTheHeaderWithOnePalette();
    void showsEachDeviceCount_data();
    void showsEachDeviceCount();
    void tellsEachChangedRowOncePerTurn_data();
    void tellsEachChangedRowOncePerTurn();

private:
    static QStringList rowsOf(const UserListModel &model);
};

// A row as text: QTag|role|ping|status|status image|players|devices|caps|marks|device list.
QStringList TestUserList::rowsOf(const UserListModel &model)
{
    // Renders each row as one pipe-joined string so a whole list compares in one QCOMPARE; the
    // role image is printed as its integer, which the data shows as -1 outside the chat and 0, 1
    // or 2 for plain, moderator or administrator chat users.
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const UserRow *row = model.rowAt(i);
        const QString marks = QString(row->inVector ? QStringLiteral("V") : QString()) +
                              (row->inChat ? QStringLiteral("C") : QString());
        rows.append(QStringList{row->caption, QString::number(int(row->roleImage)), row->ping(),
                                row->status(), QString::number(row->statusImage), row->players(),
                                row->deviceCount(), row->caps(), marks, row->deviceList()}
                        .join(u'|'));
    }
    return rows;
}

void TestUserList::keepsRowsWhileInArenaOrChat_data()
{
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("joins the arena")
        << QByteArrayList{"JOINS_VECTOR;bob;"} << QStringList{"bob|-1|||-1||||V|"};
    // JOINS_CHAT for "bob" finds the row "Bob" ignoring case, so it only adds the C mark and role
    // 0, and the caption keeps the arena's spelling.
    QTest::newRow("joins the chat of a listed user: mark only, case ignored")
        << QByteArrayList{"JOINS_VECTOR;Bob;", "JOINS_CHAT;r;bob;"}
        << QStringList{"Bob|0|||-1||||VC|"};
    QTest::newRow("joins the arena of a chat user")
        << QByteArrayList{"JOINS_CHAT;r;bob;", "JOINS_VECTOR;bob;"}
        << QStringList{"bob|0|||-1||||VC|"};
    QTest::newRow("leaves the arena, still in the chat")
        << QByteArrayList{"JOINS_VECTOR;bob;", "JOINS_CHAT;r;bob;", "LEAVES_VECTOR;bob;"}
        << QStringList{"bob|0|||-1||||C|"};
    QTest::newRow("leaves both") << QByteArrayList{"JOINS_VECTOR;bob;", "JOINS_CHAT;r;bob;",
                                                   "LEAVES_VECTOR;bob;", "LEAVES_CHAT;r;bob;"}
                                 << QStringList{};
    QTest::newRow("leaving unknown users changes nothing")
        << QByteArrayList{"LEAVES_VECTOR;nobody;", "LEAVES_CHAT;r;nobody;"} << QStringList{};
    QTest::newRow("ping fills the row")
        << QByteArrayList{"JOINS_VECTOR;bob;", "ARENA_PING;bob;120;2;4;03;"}
        << QStringList{"bob|-1|120|2|5|4||03|V|"};
    QTest::newRow("ping of an unknown user adds an unmarked row")
        << QByteArrayList{"ARENA_PING;bob;80;7;1;01;"} << QStringList{"bob|-1|80|7|10|1||01||"};
    // The device list keeps one entry per distinct id, each followed by ";".
    QTest::newRow("the same device twice counts once")
        << QByteArrayList{"REMOTE_ARENA_DEVICE;bob;aa;", "REMOTE_ARENA_DEVICE;bob;aa;"}
        << QStringList{"bob|-1|||-1||1|||aa;"};
    QTest::newRow("a second device")
        << QByteArrayList{"JOINS_VECTOR;bob;", "REMOTE_ARENA_DEVICE;bob;aa;",
                          "REMOTE_ARENA_DEVICE;bob;bb;"}
        << QStringList{"bob|-1|||-1||2||V|aa;bb;"};
    // Device messages match the QTag with letter case, unlike chat joins, so "bob" gets a second
    // row beside "Bob".
    QTest::newRow("devices count letter case")
        << QByteArrayList{"JOINS_VECTOR;Bob;", "REMOTE_ARENA_DEVICE;bob;aa;"}
        << QStringList{"Bob|-1|||-1||||V|", "bob|-1|||-1||1|||aa;"};
    // A row made by a ping carries neither mark, yet LEAVES_VECTOR still removes it.
    QTest::newRow("rows of pings stay until a leave")
        << QByteArrayList{"ARENA_PING;bob;80;1;1;01;", "LEAVES_VECTOR;bob;"} << QStringList{};
    // The field before the moderator list is unused. "mod" is on both lists and shows 1, the
    // moderator role; "adm" shows 2 and an unlisted user 0.
    QTest::newRow("role from the privilege lists")
        << QByteArrayList{"MODERATOR_PRIVILEGES;x;mod/;", "ADMIN_PRIVILEGES;adm/mod;",
                          "JOINS_CHAT;r;mod;", "JOINS_CHAT;r;adm;", "JOINS_CHAT;r;plain;"}
        << QStringList{"mod|1|||-1||||C|", "adm|2|||-1||||C|", "plain|0|||-1||||C|"};
}

void TestUserList::keepsRowsWhileInArenaOrChat()
{
    QFETCH(QByteArrayList, messages);
    QFETCH(QStringList, rows);

    FormFixture fixture;
    fixture.logIn();
    for (const QByteArray &message : messages)
        fixture.receive("ZOL_CLIENT_" + message);
    QCOMPARE(rowsOf(fixture.form().rooms().arenaUsers().rows()), rows);
}

// On a vector change, b (arena only) and c (ping only) go; a keeps role 1, device count, caps and
// device list but loses ping, status, status image and players; d stays.
void TestUserList::clearsPartsOfTheList_data()
{
    QTest::addColumn<QByteArray>("move");
    QTest::addColumn<QStringList>("rows");

    // a: in chat and arena, b: arena only, c: neither (from a ping), d: chat only
    QTest::newRow("new vector drops the arena part")
        << QByteArray("VECTOR;Arena/X;0;") << QStringList{"a|1|||-1||1|03|C|id;", "d|0|||-1||||C|"};
    // On a chat-room change, c and d go; a loses its C mark and role but keeps its ping data, and
    // b stays.
    QTest::newRow("new chat room drops the chat part")
        << QByteArray("CHATMODE;room;")
        << QStringList{"a|-1|10|2|5|1|1|03|V|id;", "b|-1|||-1||||V|"};
    // A messenger connection drops the same part as a vector change.
    QTest::newRow("messenger connection drops the arena part")
        << QByteArray("CONNECTED_MESSENGER;")
        << QStringList{"a|1|||-1||1|03|C|id;", "d|0|||-1||||C|"};
}

void TestUserList::clearsPartsOfTheList()
{
    QFETCH(QByteArray, move);
    QFETCH(QStringList, rows);

    FormFixture fixture;
    fixture.logIn();
    for (const char *message : {"MODERATOR_PRIVILEGES;0;a;", "JOINS_VECTOR;a;", "JOINS_CHAT;r;a;",
                                "ARENA_PING;a;10;2;1;03;", "REMOTE_ARENA_DEVICE;a;id;",
                                "JOINS_VECTOR;b;", "ARENA_PING;c;5;1;1;01;", "JOINS_CHAT;r;d;"})
        fixture.receive(QByteArray("ZOL_CLIENT_") + message);
    // The setup joins may play sounds; clearing them shows that the move itself plays none.
    fixture.sounds.played.clear();
    const QString chatBefore = fixture.chatText();

    fixture.receive("ZOL_CLIENT_" + move);

    QCOMPARE(rowsOf(fixture.form().rooms().arenaUsers().rows()), rows);
    QCOMPARE(fixture.sounds.played, QStringList{});
    // The chat text must be untouched by every move but CHATMODE, whose effect on the chat is not
    // checked.
    if (!move.startsWith("CHATMODE"))
        QCOMPARE(fixture.chatText(), chatBefore);
}

void TestUserList::clearsTheChatOfACrowdedArena()
{
    FormFixture fixture;
    fixture.logIn();
    // Few of the arena's users are in its chat: the room change walks only those.
    for (int i = 0; i < 200; ++i)
        fixture.receive("ZOL_CLIENT_JOINS_VECTOR;u" + QByteArray::number(i) + ";");
    for (const char *message :
         {"MODERATOR_PRIVILEGES;0;a;", "JOINS_VECTOR;a;", "JOINS_CHAT;r;a;", "JOINS_CHAT;r;d;",
          "JOINS_CHAT;r;u5;", "LEAVES_CHAT;r;u5;", "JOINS_CHAT;r;u7;", "JOINS_CHAT;r;gone;",
          "LEAVES_CHAT;r;gone;", "JOINS_CHAT;r;e;"})
        fixture.receive(QByteArray("ZOL_CLIENT_") + message);
    UserListModel &model = fixture.form().rooms().arenaUsers().rows();
    // a, d and e are the rows beyond the 200: u5 and u7 already had rows, and "gone" left again.
    QCOMPARE(model.rowCount(), 200 + 3);

    fixture.receive("ZOL_CLIENT_CHATMODE;room;");
    // d and e had only the chat part and go; a and u7 keep their rows without the C mark, and a's
    // role returns to -1.
    QCOMPARE(model.rowCount(), 200 + 1);
    QVERIFY(!model.FindUserRow(QStringLiteral("d")));
    QVERIFY(!model.FindUserRow(QStringLiteral("e")));
    const QStringList rows = rowsOf(model);
    QCOMPARE(rows.filter(QStringLiteral("|C|")), QStringList{});
    QVERIFY(rows.contains(QStringLiteral("a|-1|||-1||||V|")));
    QVERIFY(rows.contains(QStringLiteral("u7|-1|||-1||||V|")));
    QVERIFY(model.FindUserRow(QStringLiteral("u5"))->inVector);

    // The next room's users, and only they, go with the room after it.
    fixture.receive("ZOL_CLIENT_JOINS_CHAT;room;x;");
    // u9 is one of the 200 arena rows, while x exists only through the new room.
    fixture.receive("ZOL_CLIENT_JOINS_CHAT;room;u9;");
    fixture.receive("ZOL_CLIENT_CHATMODE;next;");
    QCOMPARE(model.rowCount(), 200 + 1);
    QVERIFY(!model.FindUserRow(QStringLiteral("x")));
    QCOMPARE(rowsOf(model).filter(QStringLiteral("|C|")), QStringList{});
    // u9 keeps its arena row, but its role returns to None once the room it joined is left.
    QCOMPARE(model.FindUserRow(QStringLiteral("u9"))->roleImage, ClientStateImage::None);
}

void TestUserList::announcesNewcomersAndLeavers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("joinLog");
    QTest::addColumn<bool>("sounds");
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<QString>("chat");
    QTest::addColumn<QStringList>("played");

    const QString none;
    // With both toggles off, an arena join and leave write nothing and play nothing.
    QTest::newRow("quiet by default")
        << "Arena/PSP" << false << false
        << QByteArrayList{"JOINS_VECTOR;bob;", "LEAVES_VECTOR;bob;"} << none << QStringList{};
    QTest::newRow("notices on") << "Arena/PSP" << true << false
                                << QByteArrayList{"JOINS_VECTOR;bob;", "LEAVES_VECTOR;bob;"}
                                << "[12:05]Enter bob.\n[12:05]Exit bob." << QStringList{};
    // Chat joins and leaves play DeviceConnect and DeviceDisconnect while writing nothing.
    QTest::newRow("sounds on, notices off")
        << "Arena/PSP" << false << true << QByteArrayList{"JOINS_CHAT;r;bob;", "LEAVES_CHAT;r;bob;"}
        << none << QStringList{"DeviceConnect", "DeviceDisconnect"};
    // A path whose last part equals the logged-in QTag "me" is the user's own room, announced even
    // with notices off.
    QTest::newRow("own room, even with notices off")
        << "Arena/PSP/me" << false << false << QByteArrayList{"JOINS_VECTOR;bob;"}
        << "[12:05]Enter bob at your room." << QStringList{};
    // With notices on there is still one line, the own-room form, and not a second plain one.
    QTest::newRow("own room from the chat side")
        << "A/B/me" << true << true << QByteArrayList{"JOINS_CHAT;r;x;"}
        << "[12:05]Enter x at your room." << QStringList{"DeviceConnect"};
    // "mine" only ends with "me", so the room is not the user's own.
    QTest::newRow("a room whose name only ends like the QTag")
        << "A/B/mine" << false << false << QByteArrayList{"JOINS_CHAT;r;x;"} << none
        << QStringList{};
    // bob already has a row from his ping, so joining either side neither announces nor sounds.
    QTest::newRow("someone already listed comes in silently")
        << "Arena/PSP" << true << true
        << QByteArrayList{"ARENA_PING;bob;1;1;1;1;", "JOINS_VECTOR;bob;", "JOINS_CHAT;r;bob;"}
        << none << QStringList{};
    // bob stays listed through the vector, so leaving the chat is silent.
    QTest::newRow("leaving one side of two is silent")
        << "Arena/PSP" << true << true
        << QByteArrayList{"ARENA_PING;bob;1;1;1;1;", "JOINS_VECTOR;bob;", "JOINS_CHAT;r;bob;",
                          "LEAVES_CHAT;r;bob;"}
        << none << QStringList{};
}

void TestUserList::announcesNewcomersAndLeavers()
{
    QFETCH(QString, path);
    QFETCH(bool, joinLog);
    QFETCH(bool, sounds);
    QFETCH(QByteArrayList, messages);
    QFETCH(QString, chat);
    QFETCH(QStringList, played);

    FormFixture fixture;
    fixture.logIn(QStringLiteral("me"));
    // The vector path comes before the toggles, and the log is then cleared so only the messages
    // below are compared.
    fixture.receive("ZOL_CLIENT_VECTOR;" + path.toLatin1() + ";0;");
    fixture.form().rooms().chatLog().clearContents();
    if (joinLog)
        fixture.trigger(ActionId::ToggleVectorJoinLog);
    if (sounds)
        fixture.trigger(ActionId::ToggleEnterExitAudioNotification);
    for (const QByteArray &message : messages)
        fixture.receive("ZOL_CLIENT_" + message);
    QCOMPARE(fixture.chatText(), chat);
    QCOMPARE(fixture.sounds.played, played);
}

void TestUserList::splitsPrivilegeLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");

    // Text splits at "/" and a trailing empty part is dropped: "a/b/" gives two entries, "/" one
    // empty entry, and empty text none.
    QTest::newRow("trailing slash adds nothing") << "a/b/" << QStringList{"a", "b"};
    QTest::newRow("leading empty entry kept") << "/a" << QStringList{"", "a"};
    QTest::newRow("empty entry in the middle kept") << "a//b" << QStringList{"a", "", "b"};
    QTest::newRow("slash alone") << "/" << QStringList{""};
    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("one entry") << "a" << QStringList{"a"};
}

void TestUserList::splitsPrivilegeLists()
{
    QFETCH(QString, text);
    QFETCH(QStringList, entries);

    FormFixture fixture;
    // The field before the moderator list is ignored; neither list needs a login.
    fixture.receive("ZOL_CLIENT_MODERATOR_PRIVILEGES;ignored;" + text.toLatin1() + ";");
    fixture.receive("ZOL_CLIENT_ADMIN_PRIVILEGES;" + text.toLatin1() + ";");
    QCOMPARE(fixture.form().rooms().arenaUsers().ModeratorList(), entries);
    QCOMPARE(fixture.form().rooms().arenaUsers().AdministratorList(), entries);
}

void TestUserList::comparesPrivilegesExactly()
{
    FormFixture fixture;
    ArenaUsers &users = fixture.form().rooms().arenaUsers();
    fixture.receive("ZOL_CLIENT_ADMIN_PRIVILEGES;a/b;");
    QVERIFY(users.IsAdministrator(QStringLiteral("a")));
    // Privilege checks compare QTags with letter case, and the administrator list makes no one a
    // moderator.
    QVERIFY(!users.IsAdministrator(QStringLiteral("A")));
    QVERIFY(!users.IsModerator(QStringLiteral("a")));
    // A new list replaces the old one whole.
    fixture.receive("ZOL_CLIENT_ADMIN_PRIVILEGES;c;");
    QVERIFY(!users.IsAdministrator(QStringLiteral("a")));
    QCOMPARE(users.RoleImageOf(QStringLiteral("c")), ClientStateImage::Administrator);
}

void TestUserList::findsRowsInListOrder()
{
    FormFixture fixture;
    fixture.logIn();
    UserListModel &rows = fixture.form().rooms().arenaUsers().rows();
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;zed;");
    // "Zed" differs in case from the arena row, so the device makes a second row; FindUserRow
    // ignores case and returns the first row in list order.
    fixture.receive("ZOL_CLIENT_REMOTE_ARENA_DEVICE;Zed;d1;");
    QCOMPARE(rows.FindUserRow(QStringLiteral("ZED"))->caption, QStringLiteral("zed"));

    // Sorting changes which row comes first.
    emit fixture.find<QTreeView>("UserListView")->header()->sectionClicked(4); // Client, numbers
    // zed has no device and Zed one; this sort puts zed first.
    QCOMPARE(rows.rowAt(0)->caption, QStringLiteral("zed"));
    fixture.receive("ZOL_CLIENT_REMOTE_ARENA_DEVICE;zed;d2;");
    fixture.receive("ZOL_CLIENT_REMOTE_ARENA_DEVICE;zed;d3;");
    // zed now has two devices against Zed's one; after this sort Zed comes first, and FindUserRow
    // follows the new order.
    emit fixture.find<QTreeView>("UserListView")->header()->sectionClicked(4);
    QCOMPARE(rows.rowAt(0)->caption, QStringLiteral("Zed"));
    QCOMPARE(rows.FindUserRow(QStringLiteral("zed"))->caption, QStringLiteral("Zed"));

    // The arena test looks at the last exact match.
    QVERIFY(fixture.form().rooms().arenaUsers().IsInCurrentVector(QStringLiteral("zed")));
    QVERIFY(!fixture.form().rooms().arenaUsers().IsInCurrentVector(QStringLiteral("Zed")));
    QVERIFY(!fixture.form().rooms().arenaUsers().IsInCurrentVector(QStringLiteral("nobody")));
}

void TestUserList::keepsLetterCaseVariantsApart()
{
    FormFixture fixture;
    fixture.logIn();
    UserListModel &rows = fixture.form().rooms().arenaUsers().rows();
    // Every spelling of "abcdefghijk" in capitals and small letters: one row each.
    const auto variant = [](int bits) {
        // Bit i of bits turns letter i into a capital, so 0 gives all small letters and 2047 all
        // capitals: 11 letters, 2048 variants.
        QByteArray qtag("abcdefghijk");
        for (int i = 0; i < qtag.size(); ++i) {
            if (bits & (1 << i))
                qtag[i] = char(qtag[i] - 'a' + 'A');
        }
        return qtag;
    };
    for (int bits = 0; bits < 2048; ++bits)
        fixture.receive("ZOL_CLIENT_REMOTE_ARENA_DEVICE;" + variant(bits) + ";d;");
    // Device messages match with letter case, so each variant gets its own row, variant(n) at row
    // n.
    QCOMPARE(rows.rowCount(), 2048);
    fixture.receive("ZOL_CLIENT_REMOTE_ARENA_DEVICE;" + variant(700) + ";e;");
    // Only variant(700)'s row gains the second device; its neighbour at row 701 keeps one.
    QCOMPARE(rows.firstExactRow(QString::fromLatin1(variant(700)))->deviceCount(),
             QStringLiteral("2"));
    QCOMPARE(rows.rowAt(701)->deviceCount(), QStringLiteral("1"));

    // Each leave takes the first row of the folded QTag, so the rows go in list order; past
    // half of them the list sweeps its empty slots, and the lookups still agree.
    for (int bits = 0; bits < 1500; ++bits) {
        QCOMPARE(rows.FindUserRow(QStringLiteral("ABCDEFGHIJK"))->caption,
                 QString::fromLatin1(variant(bits)));
        fixture.receive("ZOL_CLIENT_LEAVES_VECTOR;abcdefghijk;");
    }
    // 2048 rows less 1500 leaves gives 548, starting with variant(1500).
    QCOMPARE(rows.rowCount(), 548);
    QCOMPARE(rows.rowAt(0)->caption, QString::fromLatin1(variant(1500)));
    QCOMPARE(rows.lastExactRow(QString::fromLatin1(variant(2047)))->slot, rows.rowAt(547)->slot);
    // An early variant that has left no longer has an exact row.
    QVERIFY(!rows.firstExactRow(QString::fromLatin1(variant(3))));
}

namespace {

// A row whose hash is set directly, so the cases can force collisions.
struct TableRow {
    int key;
    quint32 hash;
};

struct TableRowKeys {
    static quint32 hashOf(const TableRow &row) { return row.hash; }
    // Matching goes by key alone and ignores the hash argument, so equal hashes never make rows
    // equal.
    static bool matches(const TableRow &row, int key, quint32) { return row.key == key; }
};

} // namespace

void TestUserList::findsEveryRowLeftInThePointerTable_data()
{
    QTest::addColumn<quint32>("hashes"); // 0: spread; otherwise every key's hash is key % this
    QTest::addColumn<quint32>("offset");
    QTest::addColumn<QString>("order");
    const QStringList orders{QStringLiteral("forward"), QStringLiteral("backward"),
                             QStringLiteral("odd first")};
    for (const QString &order : orders) {
        QTest::addRow("spread, %s", qPrintable(order)) << 0u << 0u << order;
        // Every key hashes to 3, so all 100 rows share one probe run.
        QTest::addRow("one hash for all, %s", qPrintable(order)) << 1u << 3u << order;
        // Runs that pass the last bucket go on at the first.
        QTest::addRow("wrapping, %s", qPrintable(order)) << 1u << 0xffffffffu << order;
        // key % 3 + 0xfffffffe wraps in quint32 arithmetic: keys 0, 1, 2 give 0xfffffffe,
        // 0xffffffff and 0, so three runs meet across the wrap.
        QTest::addRow("interleaved runs, %s", qPrintable(order)) << 3u << 0xfffffffeu << order;
    }
}

// Rows that leave let the rows probed past them move back: none is lost, none found twice.
void TestUserList::findsEveryRowLeftInThePointerTable()
{
    QFETCH(quint32, hashes);
    QFETCH(quint32, offset);
    QFETCH(QString, order);
    constexpr int kRows = 100;
    std::vector<TableRow> rows;
    // A zero hashes column spreads the keys by multiplication instead of forcing collisions.
    for (int key = 0; key < kRows; ++key)
        rows.push_back({key, hashes ? quint32(key) % hashes + offset : quint32(key) * 2654435761u});
    RowPointerTable<TableRow, TableRowKeys> table;
    for (TableRow &row : rows)
        table.insert(&row);
    QCOMPARE(table.size(), kRows);

    QList<int> leaving;
    for (int key = 0; key < kRows; ++key)
        leaving.append(order == u"backward" ? kRows - 1 - key : key);
    // stable_partition puts odd keys first with each half still ascending: 1, 3, …, 99, then 0, 2,
    // …, 98.
    if (order == u"odd first")
        std::stable_partition(leaving.begin(), leaving.end(), [](int key) { return key % 2; });
    QSet<int> gone;
    // After each erase, all 100 rows are looked up again, so a row lost or duplicated by the
    // moving back shows at once.
    for (int key : std::as_const(leaving)) {
        table.erase(&rows[size_t(key)]);
        gone.insert(key);
        for (const TableRow &row : rows) {
            QCOMPARE(table.find(row.key, row.hash), gone.contains(row.key) ? nullptr : &row);
            QCOMPARE(table.contains(&row), !gone.contains(row.key));
        }
        QCOMPARE(table.size(), kRows - gone.size());
    }
}

void TestUserList::keepsTheRowOfAStatusThatIsNoNumber()
{
    FormFixture fixture;
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_ARENA_PING;bob;10;2;1;03;");
    // A status that is no number still updates ping, status, players and caps, but the row keeps
    // its status image, 5 from status 2.
    fixture.receive("ZOL_CLIENT_ARENA_PING;bob;20;hosting;3;04;");
    // A new row with such a status gets status image -1.
    fixture.receive("ZOL_CLIENT_ARENA_PING;new;30;x;1;01;");
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;after;");
    QCOMPARE(rowsOf(fixture.form().rooms().arenaUsers().rows()),
             (QStringList{"bob|-1|20|hosting|5|3||04||", "new|-1|30|x|-1|1||01||",
                          "after|-1|||-1||||V|"}));
}

void TestUserList::moderatesTheSelectedUser_data()
{
    QTest::addColumn<ActionId>("action");
    QTest::addColumn<bool>("moderator");
    QTest::addColumn<bool>("select");
    QTest::addColumn<QByteArrayList>("sent");

    QTest::newRow("kick") << ActionId::KickThisUser << true << true
                          << QByteArrayList{"ZOL_CLIENT_ARENA_KICK;bob;"};
    QTest::newRow("ban") << ActionId::BanThisUser << true << true
                         << QByteArrayList{"ZOL_CLIENT_ARENA_BAN;bob;"};
    QTest::newRow("kick with nobody selected")
        << ActionId::KickThisUser << true << false << QByteArrayList{};
    QTest::newRow("kick without being a moderator")
        << ActionId::KickThisUser << false << true << QByteArrayList{};
    QTest::newRow("break stream needs no privilege")
        << ActionId::BreakStream << false << true
        << QByteArrayList{"ZOL_CLIENT_ARENA_BREAK_STREAM;bob;"};
}

void TestUserList::moderatesTheSelectedUser()
{
    QFETCH(ActionId, action);
    QFETCH(bool, moderator);
    QFETCH(bool, select);
    QFETCH(QByteArrayList, sent);

    FormFixture fixture;
    fixture.logIn(QStringLiteral("me"));
    // The moderator list compares with letter case, so "Me" gives the logged-in "me" no privilege.
    fixture.receive(moderator ? "ZOL_CLIENT_MODERATOR_PRIVILEGES;0;me;"
                              : "ZOL_CLIENT_MODERATOR_PRIVILEGES;0;Me;");
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;bob;");
    // Row 0 is bob, the only row.
    if (select)
        fixture.find<QTreeView>("UserListView")
            ->setCurrentIndex(fixture.form().rooms().arenaUsers().rows().index(0, 0));
    // This call takes what login and setup sent, so the next one holds only what the action sends.
    fixture.sent();
    fixture.trigger(action);
    QCOMPARE(fixture.sent(), sent);
}

namespace {

// Notes the palette each header section is painted with.
class HeaderPaletteWatch : public QProxyStyle {
public:
    QList<QPalette> palettes;

    // drawControl is const, so the cast is needed to record into palettes; every element is still
    // drawn by the base style.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_Header)
            const_cast<HeaderPaletteWatch *>(this)->palettes.append(option->palette);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

// The style caches painted sections by the palette's key: one made anew at every paint would
// fill the cache with sections never painted again.
void TestUserList::paintsTheHeaderWithOnePalette()
{
    FormFixture fixture;
    fixture.logIn();
    QHeaderView *header = fixture.find<QTreeView>("UserListView")->header();
    HeaderPaletteWatch watch;
    header->setStyle(&watch);
    header->resize(400, 24);
    // Painting twice shows whether a second paint reuses the first palette.
    header->grab();
    header->grab();
    // The header drops the local style before watch is destroyed at the end of this scope.
    header->setStyle(nullptr);
    // Two grabs must paint at least four header sections in all.
    QVERIFY(watch.palettes.size() >= 4);
    for (const QPalette &palette : std::as_const(watch.palettes)) {
        QCOMPARE(palette.cacheKey(), watch.palettes.first().cacheKey());
        // Captions stand on the button face in its text colour.
        QCOMPARE(palette.color(QPalette::WindowText), palette.color(QPalette::ButtonText));
    }
}

void TestUserList::showsEachDeviceCount_data()
{
    QTest::addColumn<int>("devices");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("the most of the common counts") << 255;
    QTest::newRow("the first past them") << 256;
    QTest::newRow("many") << 1000;
}

// The common counts' texts are made once for the list; every count still shows as it is.
void TestUserList::showsEachDeviceCount()
{
    QFETCH(int, devices);
    UserListModel model({});
    UserRow row;
    row.caption = QStringLiteral("collector");
    for (int i = 0; i < devices; ++i)
        row.addDevice(QString::number(i));
    UserRow few;
    few.caption = QStringLiteral("few");
    few.addDevice(QStringLiteral("d"));
    model.addRow(std::move(few));
    model.addRow(std::move(row));
    // Zero devices shows an empty cell and any other count its number; "few" at row 0 must still
    // read "1" after the larger count.
    QCOMPARE(model.index(1, UserListModel::ClientColumn).data().toString(),
             devices ? QString::number(devices) : QString());
    QCOMPARE(model.index(0, UserListModel::ClientColumn).data().toString(), QStringLiteral("1"));
}

void TestUserList::keepsTheSelectionWhenTheArenaChanges()
{
    FormFixture fixture;
    fixture.logIn();
    for (const char *message : {"JOINS_VECTOR;gone;", "JOINS_CHAT;r;stays;", "JOINS_VECTOR;stays;"})
        fixture.receive(QByteArray("ZOL_CLIENT_") + message);
    auto *view = fixture.find<QTreeView>("UserListView");
    // Row 1 is "stays", which joined the chat first and the vector after.
    view->setCurrentIndex(fixture.form().rooms().arenaUsers().rows().index(1, 0));
    // The vector change removes "gone", which had only the arena part, so the selection must
    // follow "stays" to row 0.
    fixture.receive("ZOL_CLIENT_VECTOR;Arena/Other;0;");
    QCOMPARE(fixture.form().rooms().arenaUsers().rows().rowCount(), 1);
    QCOMPARE(
        fixture.form().rooms().arenaUsers().rows().selectedRow(view->selectionModel())->caption,
        QStringLiteral("stays"));
}

void TestUserList::tellsEachChangedRowOncePerTurn_data()
{
    // Messages handled in one turn of the event loop, after bob and carol joined.
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<QStringList>("told"); // QTag|ping shown, in the order told
    QByteArrayList pings;
    // Each of bob's 200 pings carries a new value, so the last one shown is 200.
    for (int ping = 1; ping <= 200; ++ping)
        pings.append("ARENA_PING;bob;" + QByteArray::number(ping) + ";2;4;03;");

    QTest::newRow("many pings of one row") << pings << QStringList{"bob|200"};
    QTest::newRow("two rows, each many times")
        << (QByteArrayList{"ARENA_PING;carol;7;1;1;01;"} + pings +
            QByteArrayList{"ARENA_PING;carol;9;1;1;01;"})
        << QStringList{"bob|200", "carol|9"};
    // bob's pending changes go with his row, so only carol is told.
    QTest::newRow("changed, then gone")
        << (pings + QByteArrayList{"LEAVES_VECTOR;bob;", "ARENA_PING;carol;5;1;1;01;"})
        << QStringList{"carol|5"};
    QTest::newRow("rows apart")
        << (QByteArrayList{"JOINS_VECTOR;dave;", "ARENA_PING;dave;3;1;1;01;"} + pings)
        << QStringList{"dave|3", "bob|200"}; // a new row comes with what it was told
    // The vector change drops every row, so no change or insert is told.
    QTest::newRow("changed, then every row dropped")
        << (pings + QByteArrayList{"VECTOR;Arena/Other;0;"}) << QStringList{};
}

void TestUserList::tellsEachChangedRowOncePerTurn()
{
    QFETCH(QByteArrayList, messages);
    QFETCH(QStringList, told);

    FormFixture fixture;
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;bob;");
    fixture.receive("ZOL_CLIENT_JOINS_VECTOR;carol;");
    // Flushes the signals of the two joins before the spies start, so only the messages below
    // count.
    QCoreApplication::processEvents();
    const UserListModel &rows = fixture.form().rooms().arenaUsers().rows();
    QSignalSpy changes(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy inserts(&rows, &QAbstractItemModel::rowsInserted);

    for (const QByteArray &message : messages)
        fixture.receive("ZOL_CLIENT_" + message);
    // Nothing may be told before the event loop runs; inserts and changes wait for the end of the
    // turn.
    const int toldBeforeTheTurnEnded = int(changes.size() + inserts.size());
    QCoreApplication::processEvents();

    // Each changed row told once, alone or with its neighbours; a new row by its insert.
    QStringList toldRows;
    // Inserts are read first, so a row inserted in the turn precedes the changed rows in the list.
    for (const QList<QVariant> &insert : inserts) {
        for (int row = insert.at(1).toInt(); row <= insert.at(2).toInt(); ++row)
            toldRows.append(rows.index(row, UserListModel::QTagColumn).data().toString() + u'|' +
                            rows.index(row, UserListModel::PingColumn).data().toString());
    }
    for (const QList<QVariant> &change : changes) {
        const QModelIndex first = change.at(0).toModelIndex();
        const QModelIndex last = change.at(1).toModelIndex();
        // Each change spans whole rows, from the first column to the last.
        QCOMPARE(first.column(), 0);
        QCOMPARE(last.column(), rows.columnCount() - 1);
        for (int row = first.row(); row <= last.row(); ++row)
            toldRows.append(rows.index(row, UserListModel::QTagColumn).data().toString() + u'|' +
                            rows.index(row, UserListModel::PingColumn).data().toString());
    }
    QCOMPARE(toldRows, told);
    QCOMPARE(toldBeforeTheTurnEnded, 0);
}

QTEST_MAIN(TestUserList)
#include "tst_user_list.moc"
