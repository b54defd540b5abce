/*
 * Tests ActionTable in two ways: with a table over a private two-value enum, and with the contact
 * list's enabling rules. EditActions wires rules, an error guard and handlers the way a window
 * would. The tests run Cut with its rule on and off, from code and by trigger, and make Paste
 * throw inside the guard. They also check that EnablingRules gives each contact action exactly one
 * rule and yields the expected enabled set for each state.
 */
#include "action_table.h"
#include "contact_list.h"
#include "recorders.h"

#include <QAction>
#include <QTest>

#include <set>
#include <stdexcept>

Q_DECLARE_METATYPE(ContactListState)

namespace {

// A set of actions of another window, as any window may have.
enum class Edit { Cut, Paste };

struct EditActions {
    EditActions()
    {
        // Cut follows the selected flag as it is when the rules run; Paste is always enabled.
        table->setEnablingRules([this] {
            table->applyEnabling(std::array<Enabling<Edit>, 2>{{
                {Edit::Cut, selected},
                {Edit::Paste, true},
            }});
        });
        // Handlers run inside the guard, and a thrown exception ends up in errors as its message.
        table->setErrorGuard([this](const std::function<void()> &work) { guard.run(work); });
        table->setHandler(Edit::Cut, [this] { ran.append(QStringLiteral("cut")); });
        table->setHandler(Edit::Paste, [] { throw std::runtime_error("nothing to paste"); });
    }

    QObject owner;
    QAction *cut = new QAction(QStringLiteral("Cut"), &owner);
    QAction *paste = new QAction(QStringLiteral("Paste"), &owner);
    // Members are built in declaration order, so cut and paste exist before the table is built
    // over them.
    ActionTable *table = ActionTable::over<Edit>({cut, paste}, &owner);
    RecordingErrors errors;
    // Declared after errors, so the guard is built from a recorder that already exists.
    ErrorGuard guard{errors};
    bool selected = false;
    QStringList ran;
};

using Enabled = std::set<ContactAction>;

} // namespace

Q_DECLARE_METATYPE(Enabled)

class TestActionTable : public QObject {
    Q_OBJECT

private slots:
    void runsAnotherSetOnlyWhileEnabled_data();
    void runsAnotherSetOnlyWhileEnabled();
    void guardsAnotherSetsHandlers();
    void enablesContactActionsByState_data();
    void enablesContactActionsByState();
};

void TestActionTable::runsAnotherSetOnlyWhileEnabled_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("byTrigger");
    QTest::addColumn<QStringList>("ran");

    QTest::newRow("enabled, from code") << true << false << QStringList{"cut"};
    QTest::newRow("enabled, chosen by the user") << true << true << QStringList{"cut"};
    QTest::newRow("disabled, from code") << false << false << QStringList{};
    // A stale enabled state (a key pressed before the rules ran) does not let it through.
    QTest::newRow("disabled, chosen while it still looked enabled")
        << false << true << QStringList{};
}

void TestActionTable::runsAnotherSetOnlyWhileEnabled()
{
    QFETCH(bool, selected);
    QFETCH(bool, byTrigger);
    QFETCH(QStringList, ran);

    EditActions edit;
    edit.selected = selected;
    // The action is enabled by hand whatever the selection, so the disabled rows show that the
    // rules decide, not the action's stale state.
    edit.cut->setEnabled(true);
    if (byTrigger)
        edit.cut->trigger();
    else
        edit.table->execute(Edit::Cut);
    QCOMPARE(edit.ran, ran);
    // After the call the action's state matches the rules, for example false when nothing is
    // selected.
    QCOMPARE(edit.cut->isEnabled(), selected);
    QCOMPARE(edit.table->action(Edit::Paste), edit.paste);
}

void TestActionTable::guardsAnotherSetsHandlers()
{
    EditActions edit;
    edit.table->execute(Edit::Paste);
    QCOMPARE(edit.errors.errors, QStringList{"nothing to paste"});
}

void TestActionTable::enablesContactActionsByState_data()
{
    QTest::addColumn<ContactListState>("state");
    QTest::addColumn<Enabled>("enabled");

    using enum ContactAction;
    const Enabled attached{AddToContactList, Refresh};
    const Enabled onContact{AddToContactList, Refresh, DeleteContactList, UserInfo, SendPM};
    const Enabled all{AddToContactList, Refresh,    DeleteContactList, UserInfo,
                      SendPM,           GoToVector, InviteRoom};

    // Each row gives the state's three flags in order; when the first is false nothing is enabled,
    // even with the other two set.
    QTest::newRow("no engine") << ContactListState{false, true, true} << Enabled{};
    QTest::newRow("attached") << ContactListState{true, false, false} << attached;
    QTest::newRow("an offline contact") << ContactListState{true, true, false} << onContact;
    QTest::newRow("an online contact") << ContactListState{true, true, true} << all;
}

void TestActionTable::enablesContactActionsByState()
{
    QFETCH(ContactListState, state);
    QFETCH(Enabled, enabled);

    Enabled actual;
    std::set<ContactAction> ruled;
    for (const Enabling<ContactAction> &rule : EnablingRules(state)) {
        // insert returns false for an action that already has a rule, so a duplicate rule fails
        // here.
        QVERIFY2(ruled.insert(rule.action).second, "an action has two rules");
        if (rule.enabled)
            actual.insert(rule.action);
    }
    QCOMPARE(actual, enabled);
    // Every contact action must have a rule; none may be left out.
    QCOMPARE(ruled.size(), size_t(kContactActionCount));
}

QTEST_MAIN(TestActionTable)
#include "tst_action_table.moc"
