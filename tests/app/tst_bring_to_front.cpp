/*
 * Tests BringToFront. It shows a window in the state the user left it, without the minimised flag,
 * and makes the window active. When given an activation token, it puts the token in the
 * environment before showing. It gives a secondary window's input the keyboard and does nothing
 * for a null window. TokenWitness records the token at show time, TypingWindow supplies an input
 * to focus, and init clears the token so each row starts without one.
 */
#include "bring_to_front.h"
#include "recorders.h"
#include "secondary_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Notes the activation token in place when the window is shown: the compositor reads it then.
class TokenWitness : public QWidget {
public:
    QString tokenAtShow;

protected:
    void showEvent(QShowEvent *event) override
    {
        tokenAtShow = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
        QWidget::showEvent(event);
    }
};

class TypingWindow : public SecondaryWindow {
public:
    explicit TypingWindow(const ErrorGuard &guard)
        : SecondaryWindow({.name = "TypingWindow"}, guard, nullptr)
    {
        body()->addWidget(new QPushButton(QStringLiteral("Other"), this));
        body()->addWidget(input);
    }
    // Members are initialised before the constructor body runs, so the input exists when it is
    // added to the layout.
    QLineEdit *input = new QLineEdit(this);

protected:
    // Overridden so the test can tell the input got the keyboard; otherwise focus could go to the
    // Other button, which was added first.
    void focusUserInput() override { input->setFocus(); }
};

} // namespace

class TestBringToFront : public QObject {
    Q_OBJECT

private slots:
    void init() { qunsetenv("XDG_ACTIVATION_TOKEN"); }
    void bringsBackWhatTheUserLeft_data();
    void bringsBackWhatTheUserLeft();
    void activatesWithTheDesktopsToken_data();
    void activatesWithTheDesktopsToken();
    void givesASecondaryWindowTheKeyboard();
};

void TestBringToFront::bringsBackWhatTheUserLeft_data()
{
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<Qt::WindowStates>("before");
    QTest::addColumn<Qt::WindowStates>("after");

    QTest::newRow("hidden") << false << Qt::WindowStates() << Qt::WindowStates();
    QTest::newRow("minimised") << true << Qt::WindowStates(Qt::WindowMinimized)
                               << Qt::WindowStates();
    // A window minimised from maximised comes back maximised: only the minimised flag is dropped.
    QTest::newRow("minimised from maximised") << true << (Qt::WindowMinimized | Qt::WindowMaximized)
                                              << Qt::WindowStates(Qt::WindowMaximized);
    // A window that is not minimised keeps its state and is only raised and activated.
    QTest::newRow("maximised, behind others")
        << true << Qt::WindowStates(Qt::WindowMaximized) << Qt::WindowStates(Qt::WindowMaximized);
}

void TestBringToFront::bringsBackWhatTheUserLeft()
{
    QFETCH(bool, shownBefore);
    QFETCH(Qt::WindowStates, before);
    QFETCH(Qt::WindowStates, after);

    QWidget other;
    QWidget window;
    window.resize(200, 100);
    if (shownBefore) {
        window.show();
        window.setWindowState(before);
        other.show();
        // Another active window is needed for the later activation to be observable.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    BringToFront(&window, QString());
    QVERIFY(window.isVisible());
    // The active flag is masked out here and checked separately, since activation may come later.
    QCOMPARE(window.windowState() & ~Qt::WindowActive, after);
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

void TestBringToFront::activatesWithTheDesktopsToken_data()
{
    QTest::addColumn<QByteArray>("earlier");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("atShow");

    QTest::newRow("a notification's token")
        << QByteArray() << QStringLiteral("click-1") << QStringLiteral("click-1");
    QTest::newRow("a newer token replaces an older one")
        << QByteArray("click-1") << QStringLiteral("click-2") << QStringLiteral("click-2");
    // With no new token, the one already in the environment is left in place, such as a launch
    // token.
    QTest::newRow("none: the launcher's stays")
        << QByteArray("launch") << QString() << QStringLiteral("launch");
    // With neither, the variable stays unset and reads as empty.
    QTest::newRow("none at all") << QByteArray() << QString() << QString();
}

void TestBringToFront::activatesWithTheDesktopsToken()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QString, token);
    QFETCH(QString, atShow);

    // A null array means there was no earlier token; init has already unset it.
    if (!earlier.isNull())
        qputenv("XDG_ACTIVATION_TOKEN", earlier);
    TokenWitness window;
    BringToFront(&window, token);
    QVERIFY(window.isVisible());
    QCOMPARE(window.tokenAtShow, atShow);
}

void TestBringToFront::givesASecondaryWindowTheKeyboard()
{
    RecordingErrors errors;
    const ErrorGuard guard(errors);
    TypingWindow window(guard);
    BringToFront(&window, QStringLiteral("click"));
    QVERIFY(window.isVisible());
    QCOMPARE(qEnvironmentVariable("XDG_ACTIVATION_TOKEN"), QStringLiteral("click"));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.input);
    BringToFront(nullptr, QString()); // a window that is gone: nothing happens
}

QTEST_MAIN(TestBringToFront)
#include "tst_bring_to_front.moc"
