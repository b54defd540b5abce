// The interface's language: Japanese texts as designed on a Japanese desktop, English everywhere
// else, with the same access keys; the wire never changes with it.

#include "action_table.h"
#include "form_fixture.h"
#include "private_messages.h"
#include "program_language.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

namespace {

// True when any one character of the text falls in the hiragana and katakana block, the common CJK
// ideographs block or the halfwidth and fullwidth forms block. Ideographs shared with Chinese and
// fullwidth Latin letters match as well, so an English text with a fullwidth comma counts as
// Japanese here.
bool hasJapanese(const QString &text)
{
    // Static, so the pattern is built once and then shared by every call.
    static const QRegularExpression kana(QStringLiteral("[\\x{3040}-\\x{30ff}\\x{4e00}-\\x{9fff}"
                                                        "\\x{ff00}-\\x{ffef}]"));
    return text.contains(kana);
}

// Every text a person or a screen reader meets in a window and its children.
QStringList textsOf(QWidget *window)
{
    // The window title goes first. The window itself is put among the objects, so its own tool tip
    // and accessible name are gathered like its children's.
    QStringList texts{window->windowTitle()};
    // findChildren searches recursively by default, so nested widgets, actions and menus at any
    // depth are visited.
    QList<QObject *> objects{window};
    for (QObject *child : window->findChildren<QObject *>())
        objects.append(child);
    for (QObject *object : objects) {
        // An action is not a widget: after its three texts are taken, the QWidget cast below fails
        // and the loop moves on.
        if (auto *action = qobject_cast<QAction *>(object))
            texts << action->text() << action->toolTip() << action->statusTip();
        auto *widget = qobject_cast<QWidget *>(object);
        if (!widget)
            continue;
        texts << widget->toolTip() << widget->statusTip();
        // The accessible name and description are what a screen reader speaks, and they can differ
        // from the visible text. Widgets without an interface are skipped.
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget))
            texts << accessible->text(QAccessible::Name)
                  << accessible->text(QAccessible::Description);
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts << button->text();
        if (auto *menu = qobject_cast<QMenu *>(widget))
            texts << menu->title();
        // Every item of a combo box is gathered, not only the current one, because closed lists
        // hold texts too.
        if (auto *box = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
        // Only the horizontal header captions are gathered, not the rows, because rows come from
        // the engine and are not interface text. A view without a model is skipped.
        if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
            for (int column = 0; column < view->model()->columnCount(); ++column)
                texts << view->model()->headerData(column, Qt::Horizontal).toString();
        }
    }
    // The list keeps empty strings and duplicates; hasJapanese is false for an empty one, so they
    // do no harm.
    return texts;
}

} // namespace

class TestProgramLanguage : public QObject {
    Q_OBJECT

private slots:
    void choosesByTheFirstLanguage_data();
    void choosesByTheFirstLanguage();
    void leavesNoJapaneseUnderAnotherLanguage();
    void keepsTheDesignedTextsUnderJapanese();
    void keepsEveryAccessKey();
    void sendsTheSameBytesInEitherLanguage();
};

// Only the Japanese locale chooses the Japanese texts. Chinese shares ideographs with Japanese and
// still gets English, as do German and the C locale.
void TestProgramLanguage::choosesByTheFirstLanguage_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<bool>("japanese");

    QTest::newRow("Japanese") << QLocale(QLocale::Japanese, QLocale::Japan) << true;
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << false;
    QTest::newRow("Chinese") << QLocale(QLocale::Chinese, QLocale::China) << false;
    QTest::newRow("C") << QLocale::c() << false;
}

void TestProgramLanguage::choosesByTheFirstLanguage()
{
    QFETCH(QLocale, locale);
    QFETCH(bool, japanese);

    // The static readsJapanese and the showsEnglish of a constructed ProgramLanguage must agree
    // for each locale.
    QCOMPARE(ProgramLanguage::readsJapanese(locale), japanese);
    const ProgramLanguage language(locale);
    QCOMPARE(language.showsEnglish(), !japanese);
}

void TestProgramLanguage::leavesNoJapaneseUnderAnotherLanguage()
{
    // A German desktop, so the interface should come up in English.
    FormFixture fixture(std::nullopt, QLocale(QLocale::German, QLocale::Germany));
    fixture.form().show();
    fixture.logIn();
    // The texts that come with a message: an invitation's title, a conversation's window.
    fixture.receive("ZOL_CLIENT_INVITE;bob;Arena/PSP;Join us;");
    // The private message opens a conversation window for bob, which is then looked up by that
    // qtag below.
    fixture.receive("ZOL_CLIENT_PM;bob;hello;");

    // The main form, the windows the rooms create at start and the conversation window are each
    // searched for leftover Japanese.
    QList<QWidget *> windows{&fixture.form()};
    windows += fixture.rooms().windowsAtStart();
    windows += fixture.rooms().privateMessages().FindPrivateMessageWindow(QStringLiteral("bob"));
    QStringList left;
    for (QWidget *window : windows) {
        for (const QString &text : textsOf(window)) {
            if (hasJapanese(text))
                left.append(QStringLiteral("%1: %2").arg(window->objectName(), text));
        }
    }
    // The take-over question is asked through a prompt rather than a widget, so its text is
    // checked directly.
    if (hasJapanese(MessageBoxPrompts::takeOverQuestion()))
        left.append(MessageBoxPrompts::takeOverQuestion());
    // On failure the message lists each leftover as window name and text, one per line.
    QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
    // The English invitation title also has to carry the sender's qtag in place.
    QCOMPARE(fixture.find<QLabel>("TitleLabel")->text(),
             QStringLiteral("An invitation has arrived from bob."));
}

void TestProgramLanguage::keepsTheDesignedTextsUnderJapanese()
{
    // With no locale given, the fixture's texts are expected to come out as designed, in Japanese.
    FormFixture fixture;
    fixture.logIn();
    fixture.receive("ZOL_CLIENT_INVITE;bob;Arena/PSP;Join us;");

    // The access key sits in parentheses after the Japanese text, as "(&I)".
    QCOMPARE(fixture.action(ActionId::ExitForm)->text(), QStringLiteral("TovrelUIの終了(&I)"));
    QCOMPARE(fixture.action(ActionId::Login)->toolTip(), QStringLiteral("ログイン"));
    QCOMPARE(fixture.find<QLabel>("TitleLabel")->text(),
             QStringLiteral("bob さんより招待状が届きました."));
}

void TestProgramLanguage::keepsEveryAccessKey()
{
    // One owner keeps both tables' actions alive until the end of the function.
    QObject owner;
    // This table is built before the English ProgramLanguage exists, and the second one after it.
    // That order is what gives the two tables different texts.
    const ActionTable japanese({}, &owner);
    const ProgramLanguage english(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QVERIFY(english.showsEnglish());
    const ActionTable translated({}, &owner);

    // QKeySequence::mnemonic returns Alt plus the letter after an "&", or an empty sequence when
    // the text has none. For example, "TovrelUIの終了(&I)" gives Alt+I, so the English text of
    // ExitForm must also mark I.
    for (int i = 0; i < kActionCount; ++i) {
        const auto id = ActionId(i);
        QCOMPARE(QKeySequence::mnemonic(translated.action(id)->text()),
                 QKeySequence::mnemonic(japanese.action(id)->text()));
    }
}

void TestProgramLanguage::sendsTheSameBytesInEitherLanguage()
{
    // The same steps run once in each interface language, each with a fresh fixture, and the bytes
    // each run wrote are kept for comparison.
    QList<QByteArrayList> sentInEach;
    for (const QLocale &locale : {QLocale(QLocale::Japanese, QLocale::Japan),
                                  QLocale(QLocale::English, QLocale::UnitedStates)}) {
        FormFixture fixture(std::nullopt, locale);
        fixture.logIn();
        fixture.receive("ZOL_CLIENT_VECTOR;Arena/PSP;1;");
        fixture.receive("ZOL_CLIENT_INVITE;bob;Arena/PSP/Action;Join us;");
        // Pressing GoBitBtn after the invitation produces outgoing bytes whose wording might
        // otherwise follow the interface language.
        fixture.find<QAbstractButton>("GoBitBtn")->click();
        fixture.trigger(ActionId::Refresh);
        sentInEach.append(fixture.sent());
    }
    // Without this check, two runs that sent nothing would pass as equal.
    QVERIFY(!sentInEach.first().isEmpty());
    QCOMPARE(sentInEach.last(), sentInEach.first());
}

QTEST_MAIN(TestProgramLanguage)
#include "tst_program_language.moc"
