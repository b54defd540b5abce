/*
 * Builds the main window with recorders as its services. Its engine address points at the
 * fixture's own fake engine unless one is given. Incoming datagrams go straight into the
 * dispatcher. Outgoing ones are read back from the fake engine by sending a marker after them and
 * taking what arrived before it.
 */
#include "form_fixture.h"

#include "chat_log.h"
#include "log_file.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

FormFixture::FormFixture(std::optional<EngineAddress> engine, const QLocale &language)
    : m_language(language)
    , m_toFakeEngine(!engine)
{
    TTovrelUIForm::Services services;
    // The constructor body runs after every member is built, so m_engine is already bound and
    // port() gives its ephemeral port.
    services.engine = engine.value_or(EngineAddress{m_engine.address(), m_engine.port()});
    services.clock = &clock;
    services.sounds = &sounds;
    services.takeOverPrompt = &prompts;
    services.errorReporter = &prompts;
    services.pages = &pages;
    services.notifications = &notifications;
    services.appDataFolder = m_dataFolder.path();
    // Bookmarks are looked for in the same temporary folder as the application data.
    services.bookmarkFolders = {m_dataFolder.path()};
    m_form = std::make_unique<TTovrelUIForm>(services);
}

FormFixture::~FormFixture() = default;

void FormFixture::receive(const QByteArray &datagram)
{
    m_form->link().dispatcher().dispatch(datagram);
}

QByteArrayList FormFixture::sent()
{
    // Lets deferred sends go out first, so they travel ahead of the marker.
    DrainEventLoop();
    if (!m_toFakeEngine)
        return {};
    static const QByteArray kMarker("TOVREL_FIXTURE_MARKER;");
    // Sent through the window's own link, so on loopback the marker arrives after everything that
    // link sent before it.
    m_form->link().SendCommand(kMarker);
    const QByteArrayList datagrams = m_engine.receivedBefore(kMarker);
    // Drops whatever followed the marker, so the next call starts from nothing.
    m_engine.clear();
    return datagrams;
}

void FormFixture::logIn(const QString &ownQTag)
{
    receive("ZOL_CLIENT_ATTACH;");
    receive("ZOL_CLIENT_USER_DATA;" + ownQTag.toUtf8() + ";");
    // Reads back the login traffic only to discard it.
    sent();
    sounds.played.clear();
}

QAction *FormFixture::action(ActionId id)
{
    return m_form->actions().action(id);
}

void FormFixture::trigger(ActionId id)
{
    m_form->actions().execute(id);
}

QString FormFixture::chatText()
{
    // Flushes lines queued for a later turn into the pane before its text is read.
    m_form->rooms().chatLog().showPendingLines();
    return find<QPlainTextEdit>("ChatLogMemo")->toPlainText();
}

QString FormFixture::logFileText(const QDate &date)
{
    DrainEventLoop(); // the log writes a turn's lines at its end
    // The path comes from the fixed clock and the temporary data folder; a file that cannot be
    // opened gives an empty string.
    QFile file(LogFile(dataFolder(), clock).pathFor(date));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
