/*
 * Tests for ContactList, driven through a SubsystemFixture. Each test builds a ContactRoom and
 * feeds it engine messages prefixed "ZOL_CLIENT_" through fixture.receive. It then checks the list
 * model's rows, the chat lines, the window's visibility, the messages sent back, and the calls
 * recorded by the profile opener and the yes/no prompt. Later tests cover the fill pause:
 * contactCameOnline is emitted only for contacts that come online once the list has stopped
 * filling, and that pause is timed from the last report.
 */
#include "contact_list.h"
#include "contact_list_model.h"
#include "people_images.h"
#include "subsystem_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

namespace {

// Records each call as the QTag, with " cached" appended when lookInCache is set, so one string
// such as "bob cached" stands for one call.
class RecordingProfiles final : public ProfileOpener {
public:
    void OpenProfile(const QString &qtag, bool lookInCache) override
    {
        opened.append(qtag + (lookInCache ? QStringLiteral(" cached") : QString()));
    }
    QStringList opened;
};

struct ContactRoom {
    // Members are initialised before the constructor body runs, so contacts already holds the
    // fixture's pointers when it is plugged in.
    ContactRoom() { fixture.plugIn(contacts); }

    TContactListForm &window() { return contacts.contactListForm(); }
    // Which of the list's pictures the row shows: 0 offline, 1 online.
    int pictureOf(const ContactRow &row) const
    {
        // Renders the row's decoration at 16×16 and compares its pixels to each picture of
        // ContactListImageList, giving the index of the first match or -1 if none matches.
        const QIcon shown =
            contacts.rows().data(contacts.rows().indexOf(&row), Qt::DecorationRole).value<QIcon>();
        const QImage drawn = shown.pixmap(16, 16).toImage();
        const QList<QIcon> pictures = ContactListImageList();
        for (int i = 0; i < pictures.size(); ++i) {
            if (pictures[i].pixmap(16, 16).toImage() == drawn)
                return i;
        }
        return -1;
    }
    // Each row as QTag|picture|ping|room|vector|fourth|path.
    QStringList rows() const
    {
        // Empty fields stay empty between the bars, so an offline contact with no ping reads
        // "bob|0|||||".
        QStringList rows;
        for (int i = 0; i < contacts.rows().rowCount(); ++i) {
            const ContactRow *row = contacts.rows().rowAt(i);
            rows.append(QStringList{row->caption, QString::number(pictureOf(*row)), row->ping,
                                    row->room, row->vector, row->fourth, row->path}
                            .join(u'|'));
        }
        return rows;
    }
    void select(int row)
    {
        // Only moves the view's current index; tests call updateEnabling afterwards when they
        // check enabled actions.
        window().ContactListView->setCurrentIndex(contacts.rows().index(row, 0));
    }

    // fixture, profiles and prompt are declared before contacts, so they exist when contacts takes
    // their addresses, and they are destroyed after it.
    SubsystemFixture fixture;
    RecordingProfiles profiles;
    RecordingYesNo prompt;
    ContactList contacts{{
        .sender = &fixture.sender,
        .engine = &fixture,
        .chat = &fixture.chat,
        .profiles = &profiles,
        .prompt = &prompt,
        .guard = &fixture.guard,
    }};
};

} // namespace

class TestContactList : public QObject {
    Q_OBJECT

private slots:
    void followsTheEngine_data();
    void followsTheEngine();
    void startsAfreshAfterAStateRequest();
    void showsItselfUnlessAsked_data();
    void showsItselfUnlessAsked();
    void actsOnTheSelectedContact();
    void asksBeforeDeleting();
    void addsWhatWasTyped();
    void answersWhoIsOnline();
    void announcesOnlyWhoComesOnlineLater_data();
    void announcesOnlyWhoComesOnlineLater();
    void countsTheFillPauseFromTheLastReport();
};

void TestContactList::followsTheEngine_data()
{
    QTest::addColumn<QByteArrayList>("messages");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("chat");

    // A second ADD_CONTACT for the same QTag keeps a single row and writes no chat line.
    QTest::newRow("added once") << QByteArrayList{"ADD_CONTACT;bob;", "ADD_CONTACT;bob;"}
                                << QStringList{"bob|0|||||"} << QStringList{};
    // Each CONTACT_ONLINE writes its own notice, even when the contact is online already.
    QTest::newRow("online twice: two notices")
        << QByteArrayList{"ADD_CONTACT;bob;", "CONTACT_ONLINE;bob;", "CONTACT_ONLINE;bob;"}
        << QStringList{"bob|1|||||"} << QStringList{"bob is Online.", "bob is Online."};
    QTest::newRow("offline") << QByteArrayList{"ADD_CONTACT;bob;", "CONTACT_ONLINE;bob;",
                                               "CONTACT_OFFLINE;bob;"}
                             << QStringList{"bob|0|||||"}
                             << QStringList{"bob is Online.", "bob is Offline."};
    // Only the first ping writes a notice. The second ping's fields replace the first's: path
    // "Arena/PSP" gives vector "Arena", room "PSP", ping "80" and fourth "y".
    QTest::newRow("a ping brings an offline contact online, once")
        << QByteArrayList{"ADD_CONTACT;bob;", "CONTACT_PING;bob;Arena/PSP/Action;120;x;",
                          "CONTACT_PING;bob;Arena/PSP;80;y;"}
        << QStringList{"bob|1|80|PSP|Arena|y|Arena/PSP"} << QStringList{"bob is Online."};
    // With a one-level path the whole path is the room and the vector stays empty.
    QTest::newRow("one level: room only")
        << QByteArrayList{"ADD_CONTACT;bob;", "CONTACT_PING;bob;Arena;5;;"}
        << QStringList{"bob|1|5|Arena|||Arena"} << QStringList{"bob is Online."};
    QTest::newRow("unknown contacts are ignored")
        << QByteArrayList{"CONTACT_ONLINE;eve;", "CONTACT_PING;eve;A;1;;", "REMOVE_CONTACT;eve;"}
        << QStringList{} << QStringList{};
    QTest::newRow("removed") << QByteArrayList{"ADD_CONTACT;bob;", "ADD_CONTACT;amy;",
                                               "REMOVE_CONTACT;bob;"}
                             << QStringList{"amy|0|||||"} << QStringList{};
    // "bob" and "Bob" make two rows, and "BOB" matches neither, so no notice is written.
    QTest::newRow("letter case counts")
        << QByteArrayList{"ADD_CONTACT;bob;", "ADD_CONTACT;Bob;", "CONTACT_ONLINE;BOB;"}
        << QStringList{"bob|0|||||", "Bob|0|||||"} << QStringList{};
}

void TestContactList::followsTheEngine()
{
    QFETCH(QByteArrayList, messages);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, chat);

    ContactRoom room;
    for (const QByteArray &message : messages)
        room.fixture.receive("ZOL_CLIENT_" + message);
    QCOMPARE(room.rows(), rows);
    QCOMPARE(room.fixture.chat.lines, chat);
    QCOMPARE(room.fixture.sounds.played, QStringList{}); // no sound of its own
}

void TestContactList::startsAfreshAfterAStateRequest()
{
    ContactRoom room;
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;old;");
    // The old rows stay until the next ADD_CONTACT replaces them; the contacts added after it are
    // appended to the new list.
    room.contacts.setContactListResetPending();
    QCOMPARE(room.rows(), QStringList{"old|0|||||"}); // until the engine reports a contact
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;new;");
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;newer;");
    QCOMPARE(room.rows(), (QStringList{"new|0|||||", "newer|0|||||"}));
    QVERIFY(!room.contacts.ContactListResetPending());

    // The window's own Refrash asks for the same state but keeps the rows.
    room.contacts.execute(ContactAction::Refresh);
    // The request goes out at once, and the pending flag stays clear, so the next ADD_CONTACT adds
    // to the rows and does not replace them.
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_GETSTATE;"});
    QVERIFY(!room.contacts.ContactListResetPending());
}

void TestContactList::showsItselfUnlessAsked_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("shown");

    QTest::newRow("added") << QByteArray("ADD_CONTACT;amy;") << true;
    QTest::newRow("listed again") << QByteArray("ADD_CONTACT;bob;") << true;
    QTest::newRow("online") << QByteArray("CONTACT_ONLINE;bob;") << true;
    // A ping for a contact that is already online changes no state that the window reports, so the
    // window stays hidden.
    QTest::newRow("ping while online") << QByteArray("CONTACT_PING;bob;A;1;;") << false;
    QTest::newRow("removed") << QByteArray("REMOVE_CONTACT;bob;") << true;
    QTest::newRow("unknown") << QByteArray("CONTACT_OFFLINE;eve;") << false;
}

void TestContactList::showsItselfUnlessAsked()
{
    QFETCH(QByteArray, message);
    QFETCH(bool, shown);

    // Each row runs twice, with the box unchecked and then checked; when it is checked the window
    // must stay hidden whatever the message.
    for (const bool doNotShow : {false, true}) {
        ContactRoom room;
        room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;bob;");
        room.fixture.receive("ZOL_CLIENT_CONTACT_ONLINE;bob;");
        // The window is hidden before the message, so any visibility afterwards comes from that
        // message.
        room.window().hide();
        room.window().AutoShowCheckBox->setChecked(doNotShow);
        room.fixture.receive("ZOL_CLIENT_" + message);
        QCOMPARE(room.window().isVisible(), shown && !doNotShow);
    }
}

void TestContactList::actsOnTheSelectedContact()
{
    ContactRoom room;
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;bob;");
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;amy;");
    room.fixture.receive("ZOL_CLIENT_CONTACT_ONLINE;amy;");
    using enum ContactAction;

    room.contacts.execute(UserInfo); // nothing selected: nothing happens
    QCOMPARE(room.profiles.opened, QStringList{});
    room.select(0);
    // Called after select so that the enabled states follow the selected row, here the offline
    // bob.
    room.contacts.updateEnabling();
    QVERIFY(room.window().action(UserInfo)->isEnabled());
    QVERIFY(!room.window().action(GoToVector)->isEnabled()); // bob is offline
    room.contacts.execute(UserInfo);
    QCOMPARE(room.profiles.opened, QStringList{"bob cached"});

    room.select(1);
    room.contacts.execute(GoToVector); // online, but no ping yet: the empty path
    // The first field after VECTOR carries the contact's last ping path, then an empty field
    // follows; with no ping yet both are empty.
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_VECTOR;;;"});
    room.fixture.receive("ZOL_CLIENT_CONTACT_PING;amy;Arena/PSP/mika;40;;");
    room.contacts.execute(GoToVector);
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_VECTOR;Arena/PSP/mika;;"});

    // With no engine attached every action is disabled, and execute itself sends nothing either.
    room.fixture.engineAttached = false;
    room.contacts.updateEnabling();
    for (int i = 0; i < kContactActionCount; ++i)
        QVERIFY(!room.window().action(ContactAction(i))->isEnabled());
    room.contacts.execute(Refresh);
    QCOMPARE(room.fixture.sent(), QByteArrayList{});
}

void TestContactList::asksBeforeDeleting()
{
    ContactRoom room;
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;bob;");
    room.select(0);
    room.contacts.execute(ContactAction::DeleteContactList);
    QCOMPARE(
        room.prompt.questions,
        QStringList{"Delete bob?..\r\n\r\nAre you sure you want to remove bob from your contact "
                    "list?\r\nIf you choose to remove this contact, you will appear offline "
                    "on their contact list, even if you are online."});
    // Each question queues a callback for its answer; answering no sends nothing.
    room.prompt.answers.takeFirst()(false);
    QCOMPARE(room.fixture.sent(), QByteArrayList{});
    room.contacts.execute(ContactAction::DeleteContactList);
    room.prompt.answers.takeFirst()(true);
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_REMOVE_CONTACT;bob;"});
    QCOMPARE(room.rows().size(), 1); // until the engine says so
}

void TestContactList::addsWhatWasTyped()
{
    ContactRoom room;
    // Goes through the fixture's shared action table, as a menu would, which opens the add dialog.
    room.fixture.actions.execute(ActionId::AddContactlist);
    TAddContactForm &dialog = room.contacts.addContactForm();
    QVERIFY(dialog.isVisible());
    dialog.AddContactBitBtn->click(); // empty: nothing, and the dialog stays
    QVERIFY(dialog.isVisible());
    QCOMPARE(room.fixture.sent(), QByteArrayList{});
    dialog.QTagEdit->setText(QStringLiteral("new;friend"));
    dialog.AddContactBitBtn->click();
    // The separator typed in the QTag is sent as byte 0x02, so the message still has a single QTag
    // field.
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_ADD_CONTACT;new\x02"
                                                 "friend;"});
    QVERIFY(!dialog.isVisible());
    // After sending, the dialog hides and its field is cleared for the next use.
    QCOMPARE(dialog.QTagEdit->text(), QString());
}

void TestContactList::answersWhoIsOnline()
{
    ContactRoom room;
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;bob;");
    QVERIFY(!room.contacts.IsContactOnline(QStringLiteral("bob")));
    room.fixture.receive("ZOL_CLIENT_CONTACT_ONLINE;bob;");
    QVERIFY(room.contacts.IsContactOnline(QStringLiteral("bob")));
    // The match is case-sensitive, and an unknown QTag counts as offline.
    QVERIFY(!room.contacts.IsContactOnline(QStringLiteral("Bob")));
    QVERIFY(!room.contacts.IsContactOnline(QStringLiteral("eve")));
}

void TestContactList::announcesOnlyWhoComesOnlineLater_data()
{
    QTest::addColumn<QByteArrayList>("filling");
    QTest::addColumn<QByteArrayList>("later");
    QTest::addColumn<QStringList>("announced");

    // amy comes online by a message and bob by his first ping, so both ways count while the list
    // fills.
    const QByteArrayList list{"ADD_CONTACT;amy;", "ADD_CONTACT;bob;", "CONTACT_ONLINE;amy;",
                              "CONTACT_PING;bob;Arena;5;;"};
    QTest::newRow("the list at login: nobody") << list << QByteArrayList{} << QStringList{};
    QTest::newRow("one coming online later")
        << list << QByteArrayList{"CONTACT_OFFLINE;amy;", "CONTACT_ONLINE;amy;"}
        << QStringList{"amy"};
    QTest::newRow("an offline contact's first ping later")
        << QByteArrayList{"ADD_CONTACT;amy;"} << QByteArrayList{"CONTACT_PING;amy;Arena;5;;"}
        << QStringList{"amy"};
    // The same contact listed and reported online again after filling is not announced.
    QTest::newRow("the list again after a refresh: nobody")
        << list << QByteArrayList{"ADD_CONTACT;amy;", "CONTACT_ONLINE;amy;"} << QStringList{};
}

void TestContactList::announcesOnlyWhoComesOnlineLater()
{
    QFETCH(QByteArrayList, filling);
    QFETCH(QByteArrayList, later);
    QFETCH(QStringList, announced);

    ContactRoom room;
    // A short pause keeps the QTRY_VERIFY below brief; the pause runs on the event loop, which
    // QTRY_VERIFY turns.
    room.contacts.setFillPause(std::chrono::milliseconds(30));
    QStringList told;
    connect(&room.contacts, &ContactList::contactCameOnline, &room.contacts,
            [&told](const QString &qtag) { told << qtag; });
    for (const QByteArray &message : filling)
        room.fixture.receive("ZOL_CLIENT_" + message);
    QTRY_VERIFY(!room.contacts.filling());
    for (const QByteArray &message : later)
        room.fixture.receive("ZOL_CLIENT_" + message);
    QCOMPARE(told, announced);
    // The chat pane tells of every change as before.
    QVERIFY(room.fixture.chat.lines.contains(QStringLiteral("amy is Online.")) ||
            !filling.contains("CONTACT_ONLINE;amy;"));
}

void TestContactList::countsTheFillPauseFromTheLastReport()
{
    ContactRoom room;
    // Reports arrive at about 0 ms and 600 ms. At about 1,200 ms that is past 1,000 since the
    // first report but only 600 since the last, so filling goes on until about 1,600 ms.
    room.contacts.setFillPause(std::chrono::milliseconds(1000));
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;amy;");
    QTest::qWait(600);
    room.fixture.receive("ZOL_CLIENT_ADD_CONTACT;bob;");
    QTest::qWait(600);
    // Past the pause since the first report, within it since the last.
    QVERIFY(room.contacts.filling());
    QTRY_VERIFY(!room.contacts.filling());
    QStringList told;
    connect(&room.contacts, &ContactList::contactCameOnline, &room.contacts,
            [&told](const QString &qtag) { told << qtag; });
    // Once filling has ended, a single CONTACT_ONLINE gives exactly one announcement.
    room.fixture.receive("ZOL_CLIENT_CONTACT_ONLINE;bob;");
    QCOMPARE(told, QStringList{QStringLiteral("bob")});
}

// Unlike the wire text test, this creates an application object, which the windows and actions
// need.
QTEST_MAIN(TestContactList)
#include "tst_contact_list.moc"
