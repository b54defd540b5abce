// What a person sees, window by window, offscreen: each window at its designed client size, every
// text it is given shown whole, no child outside its window, and a picture on every button that
// has one. Each window is looked at empty and filled, with English and with Japanese texts from
// the engine, in the interface's Japanese and in its English translation. With
// TOVREL_WINDOW_PICTURES set to a folder, it keeps a PNG of each.

#include "about.h"
#include "arena_dialogs.h"
#include "arena_status.h"
#include "chat_room.h"
#include "composition.h"
#include "contact_list.h"
#include "diagnostics.h"
#include "diagnostics_form.h"
#include "engine_text_label.h"
#include "failed_to_join_arena_form.h"
#include "form_fixture.h"
#include "invitations.h"
#include "login_form.h"
#include "private_messages.h"
#include "profiles.h"
#include "program_font.h"
#include "session.h"
#include "vector_navigation.h"
#include "wire_text.h"
#include "zol_orbital_mesh_form.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

struct Texts {
    QByteArray qtag;
    QByteArray path;
    QByteArray message; // UTF-8
};

const Texts kEnglish{"bob", "Arena/PSP/Action/Monster Hunter Freedom", "Join us for a hunt"};
const Texts kJapanese{"\x82\xaf\x82\xf1\x82\xb6",
                      "Arena/PSP/\x83\x41\x83\x4e\x83\x56\x83\x87\x83\x93",
                      "\xe4\xb8\x80\xe7\xb7\x92\xe3\x81\xab\xe7\x8b\xa9\xe3\x82\x8a\xe3\x81\xab"
                      "\xe8\xa1\x8c\xe3\x81\x93\xe3\x81\x86"};

struct WindowCase {
    const char *name;
    QSize clientSize;
    // Shows the window in its filled state (or empty: filled == false) and returns it.
    std::function<QWidget *(FormFixture &, const Texts &, bool filled)> show;
};

QWidget *shown(QWidget *window)
{
    window->show();
    return window;
}

QList<WindowCase> windowCases()
{
    return {
        {"TTovrelUIForm",
         {723, 488},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             if (filled) {
                 f.receive("ZOL_CLIENT_VECTOR;" + t.path + ";1;");
                 // More people than the list has room for, so its scroll bar shows.
                 for (int i = 0; i < 14; ++i) {
                     const QByteArray qtag = t.qtag + QByteArray::number(i);
                     f.receive("ZOL_CLIENT_JOINS_VECTOR;" + qtag + ";");
                     f.receive("ZOL_CLIENT_ARENA_PING;" + qtag + ";40;2;1;3;");
                 }
                 // Latin and Japanese lines between each other, to show they stand evenly.
                 for (const QByteArray &text : {t.message, QByteArray("gg, one more?"),
                                                kJapanese.message, QByteArray("sure")})
                     f.receive("ZOL_CLIENT_CHAT;General Chat;" + t.qtag + ";" + text + ";");
             }
             return shown(&f.form());
         }},
        {"LoginForm",
         {289, 157},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().session().loginForm());
         }},
        {"ContactListForm",
         {481, 265},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             if (filled)
                 f.receive("ZOL_CLIENT_CONTACT_ONLINE;" + t.qtag + ";");
             return shown(&f.rooms().contactList().contactListForm());
         }},
        {"AddContactForm",
         {254, 166},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().contactList().addContactForm());
         }},
        {"ZolOrbitalMeshForm",
         {424, 221},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             if (filled)
                 f.receive("ZOL_CLIENT_CHAT;" + t.path + ";Zol Orbital Mesh;" + t.message + ";");
             return shown(&f.rooms().chatRoom().orbitalMeshForm());
         }},
        {"AboutForm",
         {363, 255},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().aboutAndLinks().aboutForm());
         }},
        {"FailedToJoinArenaForm",
         {0, 0},
         [](FormFixture &f, const Texts &t, bool) -> QWidget * {
             f.receive("ZOL_CLIENT_VECTOR_DISALLOWED;" + t.path +
                       ";The supplied password was rejected.;");
             return &f.rooms().navigation().failedToJoinForm();
         }},
        {"SetMyArenaStatusForm",
         {269, 169},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().arenaStatus().statusForm());
         }},
        {"CreatePrivateArenaForm",
         {390, 205},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().arenaStatus().createForm());
         }},
        {"DiagnosticsForm",
         {488, 348},
         [](FormFixture &f, const Texts &, bool filled) -> QWidget * {
             if (filled)
                 f.receive("ZOL_CLIENT_METRICS;orb.example.net;Yes;203.0.113.1;34523;7.2;Linux;"
                           "Quorl;eth0;No;123456;234567;3456;4567;56789;67890;0;1200;789;890;"
                           "9010;10120;home;");
             return shown(&f.rooms().diagnostics().diagnosticsForm());
         }},
        {"UserInfoForm",
         {297, 197},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             f.rooms().profiles().OpenProfile(QString::fromLatin1("bob"), false);
             if (filled)
                 f.receive("ZOL_CLIENT_USER_PROFILE;bob;27;DSL;" + t.message +
                           ";y;n;y;Monster Hunter Freedom, Halo 2, Mario Kart: Double Dash;");
             return &f.rooms().profiles().userInfoForm();
         }},
        {"InviteForm",
         {301, 193},
         [](FormFixture &f, const Texts &t, bool) -> QWidget * {
             f.rooms().invitations().inviteRoom(DecodeAnsi(t.qtag));
             return &f.rooms().invitations().inviteForm();
         }},
        {"InviteFromForm",
         {300, 184},
         [](FormFixture &f, const Texts &t, bool) -> QWidget * {
             f.receive("ZOL_CLIENT_INVITE;" + t.qtag + ";" + t.path + ";" + t.qtag + ";");
             return &f.rooms().invitations().inviteFromForm();
         }},
        {"FindUserInfoForm",
         {254, 165},
         [](FormFixture &f, const Texts &, bool) -> QWidget * {
             return shown(&f.rooms().profiles().findUserForm());
         }},
        {"PrivateMessageForm",
         {317, 187},
         [](FormFixture &f, const Texts &t, bool filled) -> QWidget * {
             if (filled)
                 f.receive("ZOL_CLIENT_PM;" + t.qtag + ";" + t.message + ";");
             return f.rooms().privateMessages().openWindow(DecodeAnsi(t.qtag));
         }},
    };
}

QString shownText(const QString &text)
{
    // An access key's "&" is drawn as the line under the next letter.
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    shown.remove(u'&');
    shown.replace(u'\x01', u'&');
    return shown;
}

// Where the window's widgets do not show what they are given, one line each.
QStringList faultsOf(QWidget *window, const QSize &clientSize)
{
    QStringList faults;
    const QString name = window->objectName();
    if (clientSize.isValid() && !clientSize.isEmpty() &&
        (qAbs(window->width() - clientSize.width()) > 4 ||
         qAbs(window->height() - clientSize.height()) > 4))
        faults.append(QStringLiteral("%1 is %2 x %3, not %4 x %5")
                          .arg(name)
                          .arg(window->width())
                          .arg(window->height())
                          .arg(clientSize.width())
                          .arg(clientSize.height()));
    const QRect inside = window->rect();
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (!child->isVisibleTo(window) || child->isWindow())
            continue;
        const QRect place(child->mapTo(window, QPoint(0, 0)), child->size());
        if (!inside.contains(place))
            faults.append(QStringLiteral("%1 lies outside its window").arg(child->objectName()));
        if (qobject_cast<EngineTextLabel *>(child))
            continue;
        // Tool bar buttons show their pictures; the caption is their tool tip.
        if (auto *tool = qobject_cast<QToolButton *>(child);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            continue;
        const QFontMetrics metrics = child->fontMetrics();
        if (auto *label = qobject_cast<QLabel *>(child); label && !label->text().isEmpty()) {
            const QString text = label->buddy() ? shownText(label->text()) : label->text();
            const bool fits =
                label->wordWrap()
                    ? label->heightForWidth(label->contentsRect().width()) <= label->height()
                    : metrics.horizontalAdvance(text) <= label->contentsRect().width();
            if (!fits)
                faults.append(QStringLiteral("\"%1\" is cut").arg(text));
        }
        if (auto *button = qobject_cast<QAbstractButton *>(child);
            button && !button->text().isEmpty()) {
            const bool box =
                qobject_cast<QCheckBox *>(child) || qobject_cast<QRadioButton *>(child);
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            const int room = button->width() - icon - (box ? 20 : 8);
            if (metrics.horizontalAdvance(shownText(button->text())) > room)
                faults.append(QStringLiteral("\"%1\" is cut").arg(shownText(button->text())));
            if (child->objectName().contains(QStringLiteral("BitBtn")) && button->icon().isNull())
                faults.append(QStringLiteral("%1 has no picture").arg(child->objectName()));
        }
    }
    return faults;
}

} // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseProgramFont(); }
    void showsEveryWindowAtItsSize_data();
    void showsEveryWindowAtItsSize();
};

void TestWindowFit::showsEveryWindowAtItsSize_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<bool>("englishInterface");

    const QList<WindowCase> cases = windowCases();
    for (int i = 0; i < cases.size(); ++i) {
        for (const bool filled : {false, true}) {
            for (const bool japanese : {false, true}) {
                for (const bool englishInterface : {false, true}) {
                    QTest::addRow("%s, %s, %s, %s interface", cases[i].name,
                                  filled ? "filled" : "empty", japanese ? "Japanese" : "English",
                                  englishInterface ? "English" : "Japanese")
                        << i << filled << japanese << englishInterface;
                }
            }
        }
    }
}

void TestWindowFit::showsEveryWindowAtItsSize()
{
    QFETCH(int, window);
    QFETCH(bool, filled);
    QFETCH(bool, japanese);
    QFETCH(bool, englishInterface);

    const WindowCase test = windowCases().at(window);
    FormFixture fixture(std::nullopt, englishInterface
                                          ? QLocale(QLocale::English, QLocale::UnitedStates)
                                          : QLocale(QLocale::Japanese, QLocale::Japan));
    fixture.form().show();
    fixture.logIn();
    QWidget *shownWindow = test.show(fixture, japanese ? kJapanese : kEnglish, filled);
    QVERIFY(shownWindow->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(shownWindow));
    DrainEventLoop();
    // TOVREL_WINDOW_PICTURES=folder keeps a picture of every window looked at, for the docs and
    // for a reviewer.
    const QString pictures = qEnvironmentVariable("TOVREL_WINDOW_PICTURES");
    if (!pictures.isEmpty() && QDir().mkpath(pictures))
        shownWindow->grab().save(
            QStringLiteral("%1/%2-%3-%4%5.png")
                .arg(pictures, QString::fromLatin1(test.name),
                     filled ? QStringLiteral("filled") : QStringLiteral("empty"),
                     japanese ? QStringLiteral("ja") : QStringLiteral("en"),
                     englishInterface ? QStringLiteral("-english") : QString()));
    const QStringList faults = faultsOf(shownWindow, test.clientSize);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestWindowFit)
#include "tst_window_fit.moc"
