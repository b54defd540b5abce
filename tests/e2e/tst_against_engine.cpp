// The main window against the substitute engine running as a program of its own.

#include "action_table.h"
#include "arena_dialogs.h"
#include "arena_status.h"
#include "arena_users.h"
#include "contact_list.h"
#include "contact_list_model.h"
#include "diagnostics.h"
#include "diagnostics_form.h"
#include "engine_icon.h"
#include "engine_link.h"
#include "failed_to_join_arena_form.h"
#include "form_fixture.h"
#include "invitations.h"
#include "login_form.h"
#include "private_messages.h"
#include "profiles.h"
#include "program_runner.h"
#include "session.h"
#include "user_list_model.h"
#include "vector_list_model.h"
#include "vector_navigation.h"
#include "zol_orbital_mesh_form.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>

#include <algorithm>

namespace {

// Path of the arena that several tests enter. The checks below expect the substitute engine to
// place akira, mika, kenji, yuki, hiro and sakura in it, with mika holding a locked user arena
// beneath it.
const QString kMonsterHunter = QStringLiteral("Arena/PSP/Action/Monster Hunter Freedom");

// Returns a UDP port on localhost that the system reports as unused. Binding to port 0 lets the
// system choose the port. The probe socket closes when the function returns, so the engine can
// bind the port afterwards. If the bind fails, localPort() gives 0.
quint16 freePort()
{
    QUdpSocket probe;
    probe.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return probe.localPort();
}

// Gathers each row's caption in row order, so a test can test membership with contains(). An empty
// model gives an empty list.
QStringList captionsOf(const UserListModel &rows)
{
    QStringList captions;
    for (int i = 0; i < rows.rowCount(); ++i)
        captions.append(rows.rowAt(i)->caption);
    return captions;
}

} // namespace

// The window of the fixture, pointed at a substitute engine started for the test.
class EngineAndWindow {
public:
    // Member declaration order matters here. m_home is built first, so the directory exists when
    // the runner takes a reference to it. m_port is filled before m_engine, so freePort() has
    // already run when its number goes onto the command line. For example, a free port of 40123
    // with the arguments {"--logged-in", "alice"} gives "--calm --port 40123 --logged-in alice".
    explicit EngineAndWindow(const QStringList &engineArguments)
        : m_port(freePort())
        , m_engine(QStringLiteral(ZOL_ENGINE_SIM),
                   QStringList{QStringLiteral("--calm"), QStringLiteral("--port"),
                               QString::number(m_port)} +
                       engineArguments,
                   m_home)
    {}

    // The engine must have printed "listening" before the window is made, so the window's first
    // datagrams find a bound socket. If the program fails to start, or stays silent for
    // waitForOutput's default 10 s, start() returns false and no window exists.
    bool start()
    {
        if (!m_engine.start() || !m_engine.waitForOutput(QStringLiteral("listening")))
            return false;
        m_window = std::make_unique<FormFixture>(
            EngineAddress{QHostAddress(QHostAddress::LocalHost), m_port});
        m_window->form().show();
        // The result of start() is whether the link reports an attached engine within 5000 ms.
        return QTest::qWaitFor([&] { return m_window->form().link().EngineAttached(); }, 5000);
    }

    // Dereferences m_window, so it is valid only after start() has created the window.
    FormFixture &window() { return *m_window; }
    ProgramRunner &engine() { return m_engine; }
    quint16 enginePort() const { return m_port; }
    TTovrelUIForm &form() { return m_window->form(); }

private:
    // Folder handed to the engine's runner. It is declared first, so it is destroyed after
    // m_engine.
    QTemporaryDir m_home;
    quint16 m_port;
    ProgramRunner m_engine;
    // Created in start(). Members are destroyed in reverse order, so the window goes before the
    // engine program.
    std::unique_ptr<FormFixture> m_window;
};

class TestAgainstEngine : public QObject {
    Q_OBJECT

private slots:
    void logsInThroughTheDialog();
    void refusesAWrongPassword();
    void entersAnArenaListsItsUsersAndChats();
    void entersAPasswordArenaOnTheSecondTry();
    void isTakenOverByAnotherFrontEnd();
    void createsAnArenaAndArrivesInIt();
    void showsTheEngineMetrics();
    void opensAProfileWithItsPicture();
    void listsTheContactsAndWhoIsOnline();
    void getsAnAnswerToAPrivateMessage();
    void followsAnInvitation();
};

// Without --logged-in the engine starts with no session, so the window opens its login dialog.
void TestAgainstEngine::logsInThroughTheDialog()
{
    EngineAndWindow world({});
    QVERIFY(world.start());
    TLoginForm &login = world.form().rooms().session().loginForm();
    QTRY_VERIFY(login.isVisible());
    QVERIFY(!world.form().rooms().session().SessionActive());

    login.QTagEdit->setText(QStringLiteral("alice"));
    login.PasswordEdit->setText(QStringLiteral("wonderland"));
    login.signInButton->click();

    QTRY_VERIFY(world.form().rooms().session().SessionActive());
    QCOMPARE(world.form().rooms().arenaUsers().OwnQTag(), QStringLiteral("alice"));
    QTRY_COMPARE(world.form().rooms().session().StatusText(),
                 QStringLiteral("Logged in to Quorl as alice."));
    // The file name comes from the fixture clock's date. The "[12:05]" stamp is compared as fixed
    // text, so this check depends on that same clock.
    QTRY_VERIFY(world.window()
                    .logFileText(world.window().clock.time.date())
                    .contains(QStringLiteral("[12:05]Logged in to Quorl as alice.\r\n")));
    // The messenger connection takes the window to the top level and its chat room.
    QTRY_COMPARE(world.form().findChild<QLineEdit *>(QStringLiteral("ChatEdit"))->text(),
                 QStringLiteral("General Chat"));
}

void TestAgainstEngine::refusesAWrongPassword()
{
    // --verbose makes the engine print the "<< " and ">> " lines that the counting below reads.
    EngineAndWindow world({QStringLiteral("--verbose")});
    QVERIFY(world.start());
    TLoginForm &login = world.form().rooms().session().loginForm();
    QTRY_VERIFY(login.isVisible());
    // Each datagram the window takes steps the activity of its engine icon.
    const int stepBefore = world.form().engineIcon().ActivityStep();
    login.QTagEdit->setText(QStringLiteral("alice"));
    login.PasswordEdit->setText(QStringLiteral("wrong"));
    login.signInButton->click();
    QVERIFY(world.engine().waitForOutput(QStringLiteral("AUTHENTICATION_FAILED")));
    // Counted from the engine's own record of the login, so that answers to the attach still in
    // the pipe when the button was pressed do not count.
    const QStringList lines = world.engine().outputLines();
    // Searches backwards from the newest line for the last "<< " line that carries LOGIN;.
    const auto loginLine = std::find_if(lines.crbegin(), lines.crend(), [](const QString &line) {
        return line.startsWith(QLatin1String("<< ")) && line.contains(QLatin1String("LOGIN;"));
    });
    QVERIFY(loginLine != lines.crend());
    // Counts the ">> " lines printed after that login line. A reverse range from crbegin() up to
    // the found line covers exactly those lines. Output ending in "<< …LOGIN;…" then ">>
    // …AUTHENTICATION_FAILED…" gives 1.
    const auto sinceLogin = std::count_if(lines.crbegin(), loginLine, [](const QString &line) {
        return line.startsWith(QLatin1String(">> "));
    });
    QCOMPARE(sinceLogin, 1);
    // A changed step shows that the window took at least one datagram after stepBefore was read.
    QTRY_VERIFY(world.form().engineIcon().ActivityStep() != stepBefore);
    QVERIFY(!world.form().rooms().session().SessionActive());
    QVERIFY(!login.isVisible());

    // The user may try again.
    world.form().ActionManagerUpdate();
    QVERIFY(world.form().actions().action(ActionId::Login)->isEnabled());
    world.form().actions().execute(ActionId::Login);
    QTRY_VERIFY(login.isVisible());
    login.QTagEdit->setText(QStringLiteral("alice"));
    login.PasswordEdit->setText(QStringLiteral("wonderland"));
    login.signInButton->click();
    QTRY_VERIFY(world.form().rooms().session().SessionActive());
}

void TestAgainstEngine::entersAnArenaListsItsUsersAndChats()
{
    // --logged-in alice starts the engine with a session for alice, so no login dialog is needed.
    EngineAndWindow world({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(world.start());
    QTRY_VERIFY(world.form().rooms().session().SessionActive());

    world.form().rooms().navigation().EnterVector(kMonsterHunter);
    QTRY_COMPARE(world.form().rooms().navigation().currentVectorPath(), kMonsterHunter);
    QTRY_VERIFY(
        captionsOf(world.form().rooms().arenaUsers().rows()).contains(QStringLiteral("akira")));
    const UserListModel &users = world.form().rooms().arenaUsers().rows();
    for (const char *qtag : {"akira", "mika", "kenji", "yuki", "hiro", "sakura"}) {
        // The engine sends the arena's people one by one; a loaded machine sees them later.
        QTRY_VERIFY2(users.FindUserRow(QString::fromLatin1(qtag)), qtag);
        // The row is looked up again after the wait because it only exists once the engine's
        // message for that user has arrived.
        const UserRow *row = users.FindUserRow(QString::fromLatin1(qtag));
        QTRY_VERIFY(row->inVector);
        QTRY_VERIFY(!row->ping().isEmpty()); // the ping follows the arrival
    }
    // Its user arenas in the sub-vector list, the room's description in the orbital mesh.
    QTRY_VERIFY(world.form().rooms().navigation().subVectors().findRow(QStringLiteral("mika")));
    // mika's user arena shows as locked; entersAPasswordArenaOnTheSecondTry enters it with a
    // password.
    QCOMPARE(world.form().rooms().navigation().subVectors().findRow(QStringLiteral("mika"))->image,
             SubVectorImage::LockedUserArena);
    QTRY_COMPARE(world.form().rooms().chatRoom().orbitalMeshForm().VectorEdit->text(),
                 kMonsterHunter);

    auto *input = world.form().findChild<QLineEdit *>(QStringLiteral("ChatInputEdit"));
    // The semicolon and the non-ASCII character go through the whole send path. The check matches
    // the text after the "]" that closes the time stamp.
    QTest::keyClicks(input, QStringLiteral("hello; "));
    input->insert(QStringLiteral("\u3042"));
    QTest::keyClick(input, Qt::Key_Return);
    QTRY_VERIFY(world.window().chatText().contains(QStringLiteral("]alice: hello; \u3042")));
}

void TestAgainstEngine::entersAPasswordArenaOnTheSecondTry()
{
    EngineAndWindow world({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(world.start());
    QTRY_VERIFY(world.form().rooms().session().SessionActive());

    // The first entry is refused, which opens the failed-to-join dialog showing this path.
    // Retrying with the password "hunt" succeeds.
    const QString locked = kMonsterHunter + QStringLiteral("/mika");
    world.form().rooms().navigation().EnterVector(locked);
    TFailedToJoinArenaForm &dialog = world.form().rooms().navigation().failedToJoinForm();
    QTRY_VERIFY(dialog.isVisible());
    QCOMPARE(dialog.VectorStaticText->text(), locked);
    dialog.PasswordEdit->setText(QStringLiteral("hunt"));
    dialog.retryButton->click();
    QTRY_COMPARE(world.form().rooms().navigation().currentVectorPath(), locked);
}

void TestAgainstEngine::isTakenOverByAnotherFrontEnd()
{
    EngineAndWindow world({});
    QVERIFY(world.start());

    // Another window asks; the engine is in use, the user there says yes.
    FormFixture other(EngineAddress{QHostAddress(QHostAddress::LocalHost), world.enginePort()});
    other.form().show();
    QTRY_COMPARE(other.prompts.openQuestions.size(), 1);
    QVERIFY(!other.form().link().EngineAttached());
    // Answers the stored question with yes by calling its callback. Once the other window takes
    // the engine over, the first one must lose it.
    other.prompts.openQuestions.takeFirst()(true);

    QTRY_VERIFY(other.form().link().EngineAttached());
    QTRY_VERIFY(!world.form().link().EngineAttached());
    // The detached first window shows the idle engine image.
    QCOMPARE(world.form().actions().imageIndex(ActionId::QuorlZolIcon), ActionImage::EngineIdle);
}

void TestAgainstEngine::createsAnArenaAndArrivesInIt()
{
    EngineAndWindow world({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(world.start());
    QTRY_VERIFY(world.form().rooms().session().SessionActive());
    world.form().rooms().navigation().EnterVector(kMonsterHunter);
    // Creating an arena is only allowed once the window stands inside an arena.
    QTRY_VERIFY(world.form().rooms().navigation().ArenaCreationAllowed());

    world.window().trigger(ActionId::CreatePrivateArena);
    TCreatePrivateArenaForm &dialog = world.form().rooms().arenaStatus().createForm();
    QVERIFY(dialog.isVisible());
    dialog.MaximumPlayersComboBox->setCurrentIndex(4);
    dialog.DescriptionEdit->setText(QStringLiteral("みんなで狩り"));
    dialog.createButton->click();

    // The new arena's path is the entered arena plus the creating user's QTag.
    const QString own = kMonsterHunter + QStringLiteral("/alice");
    QTRY_COMPARE(world.form().rooms().navigation().currentVectorPath(), own);
    QTRY_VERIFY(world.window().chatText().contains(QStringLiteral("Enter ") + own));
}

void TestAgainstEngine::showsTheEngineMetrics()
{
    EngineAndWindow world({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(world.start());
    TDiagnosticsForm &diagnostics = world.form().rooms().diagnostics().diagnosticsForm();
    // Three MAC address rows show that the engine's diagnostics reply has filled the form.
    QTRY_COMPARE(diagnostics.MacAddressListView->topLevelItemCount(), 3);

    world.window().trigger(ActionId::ShowDiagnosticsFrom);
    // The metrics timer is shortened to 20 ms so the traffic history reaches two entries quickly.
    diagnostics.metricsTimer->setInterval(20);
    QTRY_VERIFY(world.form().rooms().diagnostics().trafficHistory().HistoryIndex() >= 2);
    QVERIFY(!diagnostics.valueText("OrbNameStaticText")->text().isEmpty());
    QVERIFY(!diagnostics.valueText("AdapterStaticText")->text().isEmpty());
}

void TestAgainstEngine::opensAProfileWithItsPicture()
{
    EngineAndWindow world({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(world.start());
    QTRY_VERIFY(world.form().rooms().session().SessionActive());
    Profiles &profiles = world.form().rooms().profiles();
    // OpenProfile loads akira's profile. The checks below need both the info text and the picture,
    // which is also cached to a file.
    profiles.OpenProfile(QStringLiteral("akira"), true);
    TUserInfoForm &window = profiles.userInfoForm();
    QTRY_VERIFY(window.InfoStaticText->text().startsWith(u"Age: "));
    QVERIFY(window.InfoStaticText->text().contains(u"Location: "));
    QTRY_COMPARE(window.IconImage->pixmap().deviceIndependentSize(), QSizeF(64, 64));
    QVERIFY(QFile::exists(profiles.cacheFileOf(QStringLiteral("akira"))));
}

void TestAgainstEngine::listsTheContactsAndWhoIsOnline()
{
    EngineAndWindow world({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(world.start());
    ContactList &contacts = world.form().rooms().contactList();
    // The substitute engine's contact list has five rows, and bob's account is among them without
    // being logged in.
    QTRY_COMPARE(contacts.rows().rowCount(), 5);
    QTRY_VERIFY(contacts.IsContactOnline(QStringLiteral("akira")));
    QVERIFY(!contacts.IsContactOnline(QStringLiteral("bob"))); // an account, not logged in
    QTRY_VERIFY(world.window().chatText().contains(QStringLiteral("]akira is Online.")));
    QVERIFY(contacts.contactListForm().isVisible());
    // The room column shows the last segment of kMonsterHunter, not the full path.
    QCOMPARE(contacts.rows().findRow(QStringLiteral("akira"))->room,
             QStringLiteral("Monster Hunter Freedom"));
}

void TestAgainstEngine::getsAnAnswerToAPrivateMessage()
{
    EngineAndWindow world({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(world.start());
    const QStringList people = {QStringLiteral("akira"), QStringLiteral("mika"),
                                QStringLiteral("kenji")};
    ContactList &contacts = world.form().rooms().contactList();
    // All three must be online before their windows are opened and written to.
    for (const QString &qtag : people)
        QTRY_VERIFY(contacts.IsContactOnline(qtag));
    // Some of the world's people answer; one of these three at least.
    PrivateMessages &messages = world.form().rooms().privateMessages();
    for (const QString &qtag : people) {
        TPrivateMessageForm *window = messages.openWindow(qtag);
        window->InputEdit->setText(QStringLiteral("hi there"));
        window->SendPMBitBtn->click();
        // The user's own line appears at once, before any answer, as "alice: hi there".
        QCOMPARE(window->MessageMemo->toPlainText(), QStringLiteral("alice: hi there\n"));
    }
    // It is enough for any one of the three to answer within 5000 ms. FindPrivateMessageWindow
    // finds the windows opened above, so the pointer is not null.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(
            people.cbegin(), people.cend(),
            [&](const QString &qtag) {
                return messages.FindPrivateMessageWindow(qtag)->MessageMemo->toPlainText().contains(
                    qtag + QStringLiteral(": "));
            }),
        5000);
}

void TestAgainstEngine::followsAnInvitation()
{
    EngineAndWindow world({QStringLiteral("--logged-in"), QStringLiteral("alice")});
    QVERIFY(world.start());
    QTRY_VERIFY(world.form().rooms().session().SessionActive());
    // Hands the window an invitation datagram directly. The engine only serves the arena entry
    // that follows the Go button.
    world.window().receive("ZOL_CLIENT_INVITE;akira;" + kMonsterHunter.toUtf8() + ";come;");
    TInviteFromForm &dialog = world.form().rooms().invitations().inviteFromForm();
    QVERIFY(dialog.isVisible());
    dialog.GoBitBtn->click();
    QTRY_COMPARE(world.form().rooms().navigation().currentVectorPath(), kMonsterHunter);
}

// QTEST_MAIN creates a QApplication, which the shown widgets need.
QTEST_MAIN(TestAgainstEngine)
#include "tst_against_engine.moc"
