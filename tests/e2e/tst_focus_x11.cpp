// Keys typed into another program stay there while private messages, an invitation and a
// contact coming online bring the program's windows up, under a real window manager: openbox
// on X11 (run_under_openbox.sh), or by hand a Wayland compositor with the virtual keyboard
// protocol, such as sway, typing with wtype.

#include "contact_list.h"
#include "form_fixture.h"
#include "invitations.h"
#include "private_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

class TestFocusX11 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keysStayWithTheOtherProgram();
};

namespace {

// What the other program says it has received, its last text.
class OtherProgram {
public:
    OtherProgram()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] {
            while (m_process.canReadLine()) {
                const QString line = QString::fromUtf8(m_process.readLine()).chopped(1);
                if (line.startsWith(u"text:"))
                    text = line.mid(5);
                else
                    states.append(line);
            }
        });
        m_process.start(QStringLiteral(FOCUS_HOLDER), {});
    }
    ~OtherProgram()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

    QString text;
    QStringList states; // "active" and "inactive", in order

private:
    QProcess m_process;
};

QString typedText()
{
    QString text;
    for (int i = 0; text.size() < 240; ++i)
        text += QStringLiteral("keys %1 stay here ").arg(i);
    return text;
}

} // namespace

void TestFocusX11::initTestCase()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != u"xcb" && platform != u"wayland")
        QSKIP("runs on X11 under a window manager: tests/e2e/run_under_openbox.sh");
}

void TestFocusX11::keysStayWithTheOtherProgram()
{
    FormFixture fixture;
    fixture.logIn();
    TTovrelUIForm &form = fixture.form();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    PrivateMessages &messages = fixture.rooms().privateMessages();
    // A conversation held earlier, its window hidden since.
    fixture.receive("ZOL_CLIENT_PM;bob;earlier;");
    TPrivateMessageForm *bob = messages.FindPrivateMessageWindow(QStringLiteral("bob"));
    QVERIFY(bob);
    QTest::qWait(300);
    bob->hide();
    fixture.receive("ZOL_CLIENT_ADD_CONTACT;amy;");
    TContactListForm &list = fixture.rooms().contactList().contactListForm();
    QTest::qWait(300);
    list.hide();

    OtherProgram other;
    QTRY_COMPARE_WITH_TIMEOUT(other.states, QStringList{QStringLiteral("active")}, 10000);
    QTRY_VERIFY(!QApplication::activeWindow());

    const bool wayland = QGuiApplication::platformName() == u"wayland";
    const auto type = [wayland](QProcess &typist, const QString &keys) {
        if (wayland)
            typist.start(QStringLiteral("wtype"),
                         {QStringLiteral("-d"), QStringLiteral("12"), keys});
        else
            typist.start(
                QStringLiteral("xdotool"),
                {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("12"), keys});
    };
    const QString text = typedText();
    QProcess typist;
    type(typist, text);
    QVERIFY(typist.waitForStarted());
    const QByteArrayList arrivals{
        "ZOL_CLIENT_PM;carol;hello, a new peer;",
        "ZOL_CLIENT_PM;bob;and again;",
        "ZOL_CLIENT_INVITE;kenji;Arena/PSP;come;",
        "ZOL_CLIENT_CONTACT_ONLINE;amy;",
    };
    for (const QByteArray &datagram : arrivals) {
        QTest::qWait(500);
        fixture.receive(datagram);
    }
    // While the other program holds the keyboard, the windows came up without it; on Wayland
    // they wait for the user. Once the typing ends the compositor may hand the keyboard on to
    // this program, which then shows what waited.
    TPrivateMessageForm *carol = messages.FindPrivateMessageWindow(QStringLiteral("carol"));
    QVERIFY(carol);
    TInviteFromForm &invitation = fixture.rooms().invitations().inviteFromForm();
    for (SecondaryWindow *window :
         std::initializer_list<SecondaryWindow *>{carol, bob, &invitation, &list}) {
        QVERIFY2(window->isVisible() != wayland, qPrintable(window->objectName()));
        QCOMPARE(window->waitingForUser(), wayland);
    }
    QVERIFY(!QApplication::activeWindow());
    QTRY_VERIFY_WITH_TIMEOUT(typist.state() == QProcess::NotRunning, 60000);
    // wtype's virtual keyboard may lose its first key while the compositor learns its keymap.
    const auto allArrived = [&] {
        return other.text == text || (wayland && other.text == text.mid(1));
    };
    QTRY_VERIFY_WITH_TIMEOUT(allArrived(), 10000);
    // wtype ends by taking its keyboard away, which the other program sees as losing it.
    if (!wayland)
        QCOMPARE(other.states, QStringList{QStringLiteral("active")});
    if (!wayland)
        QVERIFY(!QApplication::activeWindow());
    QVERIFY(carol->InputEdit->text().isEmpty());
    QVERIFY(bob->InputEdit->text().isEmpty());
}

QTEST_MAIN(TestFocusX11)
#include "tst_focus_x11.moc"
