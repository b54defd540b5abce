#include "action_table.h"
#include "commands.h"
#include "engine_icon.h"
#include "engine_link.h"
#include "fake_engine.h"
#include "image_lists.h"

#include <QTest>

// The engine icon against a link and a fake engine: every datagram comes through the socket, as
// in the program.
class TestEngineIcon : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void stepsTheActivityForEveryDatagram();
    void showsTheIdleEngineWhileDetached();
    void showsTheIdleEngineOnceTheEngineIsLost();

private:
    // Sends a datagram to the link and waits until the icon took it.
    void receive(const QByteArray &datagram);
    int engineImage() const { return m_actions->imageIndex(ActionId::QuorlZolIcon); }

    std::unique_ptr<FakeEngine> m_engine;
    std::unique_ptr<EngineLink> m_link;
    std::unique_ptr<ActionTable> m_actions;
    std::unique_ptr<EngineIcon> m_icon;
};

void TestEngineIcon::init()
{
    m_engine = std::make_unique<FakeEngine>();
    m_link = std::make_unique<EngineLink>(EngineAddress{m_engine->address(), m_engine->port()});
    m_actions = std::make_unique<ActionTable>(ActionImageList(), nullptr);
    m_icon = std::make_unique<EngineIcon>(*m_link, *m_actions);
    // As the session does when it goes inactive on either.
    connect(m_link.get(), &EngineLink::attached, m_icon.get(), &EngineIcon::UpdateEngineIcon);
    connect(m_link.get(), &EngineLink::detached, m_icon.get(), &EngineIcon::UpdateEngineIcon);
}

void TestEngineIcon::cleanup()
{
    m_icon.reset();
    m_actions.reset();
    m_link.reset();
    m_engine.reset();
}

void TestEngineIcon::receive(const QByteArray &datagram)
{
    const int step = m_icon->ActivityStep();
    m_engine->sendTo(m_link->endpoint().localPort(), datagram);
    QTRY_VERIFY(m_icon->ActivityStep() != step);
}

void TestEngineIcon::stepsTheActivityForEveryDatagram()
{
    QCOMPARE(m_icon->ActivityStep(), 0);
    receive("nonsense");
    QCOMPARE(m_icon->ActivityStep(), 1);
    receive("ZOL_CLIENT_UNKNOWN;");
    QCOMPARE(m_icon->ActivityStep(), 2);

    for (int i = 0; i < 6; ++i)
        receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(m_icon->ActivityStep(), 8);

    // The ATTACH datagram itself steps the animation before it is handled.
    receive("ZOL_CLIENT_ATTACH;");
    QCOMPARE(m_icon->ActivityStep(), 1);
    QCOMPARE(engineImage(), 1);
    receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(engineImage(), 2);
}

void TestEngineIcon::showsTheIdleEngineWhileDetached()
{
    receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(engineImage(), 0);
    receive("ZOL_CLIENT_ATTACH;");
    QVERIFY(m_link->EngineAttached());
    receive("ZOL_CLIENT_DETACH;");
    QCOMPARE(engineImage(), 0);
    receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(engineImage(), 0);
}

void TestEngineIcon::showsTheIdleEngineOnceTheEngineIsLost()
{
    receive("ZOL_CLIENT_ATTACH;");
    receive("ZOL_CLIENT_STATUS;x;");
    QCOMPARE(engineImage(), 2);

    // The kernel's port unreachable for the next command tells the link the engine is gone.
    m_engine.reset();
    m_link->SendCommand(Command::Chat(QStringLiteral("into the void")));
    QTRY_VERIFY_WITH_TIMEOUT(!m_link->EngineAttached(), 3000);
    QCOMPARE(engineImage(), 0);
}

QTEST_MAIN(TestEngineIcon)
#include "tst_engine_icon.moc"
