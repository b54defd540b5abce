/*
 * Checks that byte values received from the server come back in the arena subsystems' outgoing
 * messages exactly as they arrived. ArenaRooms wires VectorNavigation and ArenaUsers to a
 * SubsystemFixture. The fixture's receive() injects an incoming protocol line, and its sent()
 * returns what was sent since the last call and then clears it. Each test therefore calls sent()
 * once after setup, so the later comparison sees only the messages its own action produced.
 */
#include "arena_users.h"
#include "subsystem_fixture.h"
#include "user_list_model.h"
#include "vector_list_model.h"
#include "vector_navigation.h"

#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

namespace {

// The two arena subsystems on their own, with recording stand-ins around them.
struct ArenaRooms {
    // Both subsystems are plugged into the fixture, and navigation's arenaLeft signal empties the
    // user list's VectorPart rows, so leaving an arena drops the users listed for it.
    ArenaRooms()
    {
        fixture.plugIn(navigation);
        fixture.plugIn(users);
        QObject::connect(&navigation, &VectorNavigation::arenaLeft, &users,
                         [this] { users.ClearUserRows(UserListModel::VectorPart); });
    }

    // Members are built in declaration order. The fixture and the four widgets therefore exist
    // before navigation takes pointers to them, and navigation exists before users takes its
    // address.
    SubsystemFixture fixture;
    QTreeWidget tree;
    QTreeView subVectorList;
    QLineEdit path;
    QTreeView userList;
    VectorNavigation navigation{{
        .vectorTreeView = &tree,
        .vectorListView = &subVectorList,
        .vectorEdit = &path,
        .sender = &fixture.sender,
        .stateRequester = &fixture.sender,
        .chat = &fixture.chat,
        .enterExitSound = fixture.actions.action(ActionId::ToggleEnterExitAudioNotification),
        .guard = &fixture.guard,
    }};
    ArenaUsers users{{
        .userListView = &userList,
        .chat = &fixture.chat,
        .sounds = &fixture.sounds,
        .session = &fixture,
        .sender = &fixture.sender,
        .vectors = &navigation,
        .joinLog = fixture.actions.action(ActionId::ToggleVectorJoinLog),
        .enterExitSound = fixture.actions.action(ActionId::ToggleEnterExitAudioNotification),
    }};
};

} // namespace

class TestWireValues : public QObject {
    Q_OBJECT

private slots:
    void sendsReceivedValuesBackByteForByte_data();
    void sendsReceivedValuesBackByteForByte();
    void keepsQTagsThatDifferInOneByteApart();
};

// Rows mix plain ASCII with byte runs that a text decode and re-encode would not carry unchanged.
// Any such conversion on the way in or out shows up as a mismatch.
void TestWireValues::sendsReceivedValuesBackByteForByte_data()
{
    QTest::addColumn<QByteArray>("value");

    QTest::newRow("ascii") << QByteArray("bob");
    QTest::newRow("hiragana") << QByteArray("\x82\xa0\x82\xa2");
    QTest::newRow("latin-1 e acute") << QByteArray("Jos\xe9");
    QTest::newRow("lead byte at the end") << QByteArray("abc\x82");
    QTest::newRow("unmapped bytes") << QByteArray("\x80x\xa0y\xfd\xfe\xff");
    QTest::newRow("invalid pair") << QByteArray("\x81\x20z");
    QTest::newRow("escaped separator") << QByteArray("victim\x02x");
}

void TestWireValues::sendsReceivedValuesBackByteForByte()
{
    QFETCH(QByteArray, value);

    ArenaRooms rooms;
    // The setup lines give the own user, an arena, a user whose tag is the value and a sub vector
    // whose path ends in it; the sent() call afterwards discards whatever the setup made the
    // subsystems send.
    rooms.fixture.receive("ZOL_CLIENT_USER_DATA;me;");
    rooms.fixture.receive("ZOL_CLIENT_MODERATOR_PRIVILEGES;0;me;");
    rooms.fixture.receive("ZOL_CLIENT_VECTOR;Arena;0;");
    rooms.fixture.receive("ZOL_CLIENT_JOINS_VECTOR;" + value + ";");
    rooms.fixture.receive("ZOL_CLIENT_SUB_VECTOR;Arena/" + value + ";1;0;x;4;");
    rooms.fixture.sent();

    // A QTag goes back in the moderator's kick.
    rooms.userList.setCurrentIndex(rooms.users.rows().index(0, 0));
    // The only user row is the one selected, so the kick must carry that row's tag, which is the
    // received value, unchanged.
    rooms.fixture.actions.execute(ActionId::KickThisUser);
    QCOMPARE(rooms.fixture.sent(), QByteArrayList{"ZOL_CLIENT_ARENA_KICK;" + value + ";"});

    // A path goes back when the user enters the arena: all of it in the path's field.
    rooms.subVectorList.setCurrentIndex(rooms.navigation.subVectors().index(0, 0));
    // The chosen sub vector's path goes back whole: the value sits after the arena's slash, and
    // the message ends in an empty field.
    rooms.navigation.enterChosenSubVector();
    QCOMPARE(rooms.fixture.sent(), QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/" + value + ";;"});
}

// Two joins whose tags differ only in their last byte must give two rows. The leave removes only
// the row whose tag matches it byte for byte. The ban then has to send the other tag.
void TestWireValues::keepsQTagsThatDifferInOneByteApart()
{
    ArenaRooms rooms;
    rooms.fixture.receive("ZOL_CLIENT_JOINS_VECTOR;Jos\xe9;");
    rooms.fixture.receive("ZOL_CLIENT_JOINS_VECTOR;Jos\xe8;");
    QCOMPARE(rooms.users.rows().rowCount(), 2);

    rooms.fixture.receive("ZOL_CLIENT_LEAVES_VECTOR;Jos\xe9;");
    QCOMPARE(rooms.users.rows().rowCount(), 1);
    rooms.userList.setCurrentIndex(rooms.users.rows().index(0, 0));
    rooms.fixture.sent();
    rooms.fixture.actions.execute(ActionId::BanThisUser);
    QCOMPARE(rooms.fixture.sent(), QByteArrayList{"ZOL_CLIENT_ARENA_BAN;Jos\xe8;"});
}

QTEST_MAIN(TestWireValues)
#include "tst_wire_values.moc"
