/*
 * Checks two things: the tooltip text and Look that a TrayState derives from its five inputs, and
 * the tray menu that a TrayIndicator rebuilds on each show() and whose actions call the callbacks
 * it was given. The rows compare exact strings, so any change to wording, truncation or limits
 * must be made here as well. Which language the texts use depends on the ProgramLanguage held in a
 * member. cleanup() runs after every test function and data row and resets it to US English, so a
 * test that switches language affects no other.
 */
#include "program_language.h"
#include "tray_indicator.h"

#include <QMenu>
#include <QTest>

#include <optional>

namespace {
// The default language for the texts, and also a data value in speaksTheInterfacesLanguage, so the
// English rows there take the same path as the Japanese ones.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);
} // namespace

class TestTrayIndicator : public QObject {
    Q_OBJECT

    // The texts these tests read are the English ones, unless a test says otherwise.
    std::optional<ProgramLanguage> m_language{std::in_place, kEnglish};

private slots:
    // emplace destroys the current ProgramLanguage before it builds the English one, so only one
    // instance exists at a time.
    void cleanup() { m_language.emplace(kEnglish); }
    void tellsTheStateInWords_data();
    void tellsTheStateInWords();
    void offersWhatTheStateAllows();
    void speaksTheInterfacesLanguage_data();
    void speaksTheInterfacesLanguage();
};

// Each row gives the TrayState inputs and the exact tooltip and Look expected. The Look goes in as
// int and is compared after the same cast. In the markup row, each '<', '>' and '&' comes out as
// its fullwidth lookalike (U+FF1C, U+FF1E, U+FF06), while quotes and slashes stay as they are.
void TestTrayIndicator::tellsTheStateInWords_data()
{
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("arena");
    QTest::addColumn<QStringList>("unread");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<int>("look");

    using Look = TrayState::Look;
    // Detached: only the attach line follows the program name.
    QTest::newRow("not attached") << false << false << "" << QStringList{}
                                  << "TovrelUI\nNot attached to the engine" << int(Look::Greyed);
    QTest::newRow("attached, not logged in")
        << true << false << "" << QStringList{} << "TovrelUI\nAttached to the engine, not logged in"
        << int(Look::Plain);
    // An empty arena path reads as General Chat.
    QTest::newRow("logged in at the top level")
        << true << true << "" << QStringList{} << "TovrelUI\nLogged in as alice\nIn General Chat"
        << int(Look::Plain);
    // Senders are listed in the given order, separated by a comma and a space, and any unread
    // sender makes the Look Marked. In the flood row below, the 40-character name is cut to 31
    // characters plus an ellipsis, and only the first five of seven senders are named, the last
    // two counted as "and 2 more".
    QTest::newRow("in an arena, messages unread")
        << true << true << "Arena/PSP" << QStringList{"bob", "amy"}
        << "TovrelUI\nLogged in as alice\nIn Arena/PSP\nUnread messages from bob, amy"
        << int(Look::Marked);
    // A flood of senders or a long QTag never makes the tip grow with it.
    QTest::newRow("many unread, one with a long QTag")
        << true << true << "" << QStringList{QString(40, u'x'), "b", "c", "d", "e", "f", "g"}
        << "TovrelUI\nLogged in as alice\nIn General Chat\nUnread messages from " +
               QString(31, u'x') + QChar(0x2026) + ", b, c, d, e and 2 more"
        << int(Look::Marked);
    // Some tray hosts read markup in the tip: the engine's texts never become any.
    QTest::newRow("markup in a QTag and a path")
        << true << true << "<b>Arena</b>&amp;" << QStringList{"<img src=\"/etc/passwd\">"}
        << QStringLiteral("TovrelUI\nLogged in as alice\nIn \uFF1Cb\uFF1EArena\uFF1C/b\uFF1E"
                          "\uFF06amp;\nUnread messages from \uFF1Cimg src=\"/etc/passwd\"\uFF1E")
        << int(Look::Marked);
    // While detached, unread senders are still listed, yet the Look is Greyed rather than Marked:
    // detachment decides the Look first.
    QTest::newRow("unread but detached: greyed") << false << false << "" << QStringList{"bob"}
                                                 << "TovrelUI\nNot attached to the engine\n"
                                                    "Unread messages from bob"
                                                 << int(Look::Greyed);
}

void TestTrayIndicator::tellsTheStateInWords()
{
    QFETCH(bool, attached);
    QFETCH(bool, loggedIn);
    QFETCH(QString, arena);
    QFETCH(QStringList, unread);
    QFETCH(QString, toolTip);
    QFETCH(int, look);

    // The user name is alice in every row; only the other four fields vary.
    const TrayState state{attached, loggedIn, QStringLiteral("alice"), arena, unread};
    QCOMPARE(state.toolTip(), toolTip);
    QCOMPARE(int(state.look()), look);
}

void TestTrayIndicator::offersWhatTheStateAllows()
{
    QStringList done;
    // Each callback appends a tag to done, so the contents and order of done show which actions
    // fired. No menu entry appends "raise", so the final comparison also shows that the menu never
    // calls raiseMainWindow.
    TrayIndicator tray({
        .toggleMainWindow = [&] { done << QStringLiteral("toggle"); },
        .showContactList = [&] { done << QStringLiteral("contacts"); },
        .openConversation = [&](const QString &peer) { done << peer; },
        .setArenaStatus = [&] { done << QStringLiteral("status"); },
        .quit = [&] { done << QStringLiteral("quit"); },
        .raiseMainWindow = [&] { done << QStringLiteral("raise"); },
    });
    // Before any show(), there are no conversation entries, and menuEntries() writes the separator
    // as "-".
    QCOMPARE(tray.menuEntries(), (QStringList{"Show or Hide TovrelUI", "Contact List",
                                              "Set my Arena status", "-", "Quit"}));
    // One unread sender adds one conversation entry between Contact List and the arena status
    // entry.
    tray.show({true, true, QStringLiteral("alice"), QString(), {QStringLiteral("bob")}});
    QCOMPARE(tray.menuEntries(),
             (QStringList{"Show or Hide TovrelUI", "Contact List", "PrivateMessage from bob",
                          "Set my Arena status", "-", "Quit"}));
    // Triggering every enabled action in menu order gives one tag per entry, and openConversation
    // receives the peer's name. The separator adds no tag.
    for (QAction *action : tray.menu()->actions()) {
        if (action->isEnabled())
            action->trigger();
    }
    QCOMPARE(done, (QStringList{"toggle", "contacts", "bob", "status", "quit"}));
    // Without a session there is no arena status to set.
    tray.show({true, false, QString(), QString(), {}});
    // With no unread senders there are no conversation entries, so index 2 is the arena status
    // entry: it is present but disabled.
    QVERIFY(!tray.menu()->actions().at(2)->isEnabled());
    // A flood of senders lists the first few conversations only.
    tray.show(
        {true, true, QStringLiteral("alice"), QString(), QStringList(200, QStringLiteral("peer"))});
    // 200 unread entries for the same peer give exactly five conversation entries, the same cap of
    // five that the tooltip uses for names.
    QCOMPARE(tray.menuEntries().count(QStringLiteral("PrivateMessage from peer")), 5);
    // An '&' in a QTag is shown as it is, not taken as an access key.
    tray.show({true, true, QStringLiteral("alice"), QString(), {QStringLiteral("r&d")}});
    // menuEntries() reports the action text, in which the '&' is doubled so it is not taken as an
    // access key. iconText() resolves that doubling back to what the user reads.
    QCOMPARE(tray.menuEntries().at(2), QStringLiteral("PrivateMessage from r&&d"));
    QCOMPARE(tray.menu()->actions().at(2)->iconText(), QStringLiteral("PrivateMessage from r&d"));
}

// Both languages count the same way: six senders show five names plus one more, and seven show
// five plus two more. The Japanese rows also check word order, with the name placed before its
// label.
void TestTrayIndicator::speaksTheInterfacesLanguage_data()
{
    QTest::addColumn<QLocale>("language");
    QTest::addColumn<QStringList>("unread");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QStringList>("menu");

    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    const QStringList six{"b", "c", "d", "e", "f", "g"};
    const QStringList seven = six + QStringList{"h"};
    QTest::newRow("Japanese, one more") << japanese << six
                                        << "TovrelUI\nalice としてログイン中\nArena/PSP "
                                           "にいます\n未読メッセージ: b, c, d, e, f ほか 1 人"
                                        << QStringList{"TovrelUI の表示/非表示",
                                                       "コンタクトリスト",
                                                       "b さんの PrivateMessage",
                                                       "c さんの PrivateMessage",
                                                       "d さんの PrivateMessage",
                                                       "e さんの PrivateMessage",
                                                       "f さんの PrivateMessage",
                                                       "アリーナステータスの設定",
                                                       "-",
                                                       "終了"};
    QTest::newRow("English, one more") << kEnglish << six
                                       << "TovrelUI\nLogged in as alice\nIn Arena/PSP\nUnread "
                                          "messages from b, c, d, e, f and 1 more"
                                       << QStringList{"Show or Hide TovrelUI",
                                                      "Contact List",
                                                      "PrivateMessage from b",
                                                      "PrivateMessage from c",
                                                      "PrivateMessage from d",
                                                      "PrivateMessage from e",
                                                      "PrivateMessage from f",
                                                      "Set my Arena status",
                                                      "-",
                                                      "Quit"};
    // Rows with an empty menu list check only the tooltip.
    QTest::newRow("Japanese, two more") << japanese << seven
                                        << "TovrelUI\nalice としてログイン中\nArena/PSP "
                                           "にいます\n未読メッセージ: b, c, d, e, f ほか 2 人"
                                        << QStringList{};
    QTest::newRow("English, two more") << kEnglish << seven
                                       << "TovrelUI\nLogged in as alice\nIn Arena/PSP\nUnread "
                                          "messages from b, c, d, e, f and 2 more"
                                       << QStringList{};
}

void TestTrayIndicator::speaksTheInterfacesLanguage()
{
    QFETCH(QLocale, language);
    QFETCH(QStringList, unread);
    QFETCH(QString, toolTip);
    QFETCH(QStringList, menu);

    // The language is switched before the tray is built, so both the menu and the tooltip come out
    // in the row's language.
    m_language.emplace(language);
    // No callbacks are set: this test only reads entries and never triggers actions.
    TrayIndicator tray({});
    const TrayState state{true, true, QStringLiteral("alice"), QStringLiteral("Arena/PSP"), unread};
    tray.show(state);

    QCOMPARE(state.toolTip(), toolTip);
    // An empty expected menu skips the menu comparison.
    if (!menu.isEmpty())
        QCOMPARE(tray.menuEntries(), menu);
}

QTEST_MAIN(TestTrayIndicator)
#include "tst_tray_indicator.moc"
