/*
 * Keeps whether a user is logged in and ties that state to the engine link, the status bar and the
 * login dialog. The constructor puts the status label into the status bar and listens to the link.
 * Attach and detach both make the session inactive, engineInUse opens the take-over question, and
 * engineLost shows a notice. Engine messages reach the handlers set up in registerHandlers:
 * LoggedIn activates the session, NotLoggedIn refills the login dialog, and Status updates the
 * status label and the chat. Every change of state is announced through activeChanged.
 */
#include "session.h"

#include "action_table.h"
#include "chat_line_sink.h"
#include "commands.h"
#include "dialog_parts.h"
#include "enabling_rules.h"
#include "engine_link.h"
#include "engine_text_label.h"
#include "image_lists.h"
#include "line_breaks.h"
#include "login_form.h"
#include "message_dispatcher.h"
#include "wire_text.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>

Session::Session(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
    , m_statusLabel(EngineText("StatusText", with.statusBar))
{
    // The stretch factor of 1 lets the label take the bar's free width. A temporary message from
    // showMessage covers it until clearMessage.
    m_with.statusBar->addWidget(m_statusLabel, 1);

    EngineLink *link = m_with.link;
    // Attached or detached, the panes stay greyed until a login.
    connect(link, &EngineLink::attached, this, [this] { SetSessionActive(false); });
    connect(link, &EngineLink::detached, this, [this] { SetSessionActive(false); });
    connect(link, &EngineLink::engineInUse, this, &Session::askTakeOver);
    connect(link, &EngineLink::engineLost, this, &Session::engineLost);
}

QList<StartWindowFactory> Session::windowsAtStart()
{
    // The dialog is made with the main window as owner, and its picture is painted at that
    // window's device pixel ratio, so it stays sharp on high-density screens.
    return {m_loginForm.at(StartWindow::Login, [this](QWidget *mainWindow) {
        return new TLoginForm(*m_with.link, LoginPicture(mainWindow->devicePixelRatioF()),
                              *m_with.guard, mainWindow);
    })};
}

void Session::registerHandlers(MessageDispatcher &dispatcher)
{
    using enum MessageKind;
    // LoggedIn carries nothing this code reads; only its arrival counts.
    dispatcher.registerHandler(LoggedIn, [this](FieldReader) { SetSessionActive(true); });
    dispatcher.registerHandler(NotLoggedIn, [this](FieldReader r) { notLoggedIn(r); });
    dispatcher.registerHandler(Status, [this](FieldReader r) { status(r); });
    dispatcher.registerHandler(ConnectedMessenger, [this](FieldReader) { connectedMessenger(); });
    // Reported by the engine, nothing to show for them.
    dispatcher.registerHandler(ConnectedArena, [](FieldReader) {});
    dispatcher.registerHandler(CodePage, [](FieldReader) {});
    dispatcher.registerHandler(SessionKey, [](FieldReader) {});
}

void Session::bindActions(ActionTable &actions)
{
    actions.setHandler(ActionId::Login, [this] { LoginActionExecute(); });
    actions.setHandler(ActionId::QuorlZolIcon, [this] { QuorlZolIconActionExecute(); });
    actions.setHandler(ActionId::Status, [this] { StatusActionExecute(); });
}

void Session::describe(SessionSnapshot &state) const
{
    state.loggedIn = m_sessionActive;
}

QString Session::statusBarText() const
{
    const QString hint = m_with.statusBar->currentMessage();
    // A hint is shown while the pointer rests on a menu item or tool button. For example, a hint
    // "Clear" with the label "Connected" gives "Clear"; once the hint is cleared, it gives
    // "Connected".
    return hint.isEmpty() ? m_statusLabel->text() : hint;
}

void Session::SetSessionActive(bool active)
{
    // The signal goes out even when the value does not change, so every attach and detach reaches
    // the listeners, such as the main window's engine icon.
    m_sessionActive = active;
    Q_EMIT activeChanged(active);
}

void Session::askTakeOver()
{
    // Two may be open at once; a flood of these must not open a box for each.
    if (m_openQuestions >= 2)
        return;
    // The counter goes down in the answer callback, not here. A third engineInUse that arrives
    // while two boxes are still open is dropped; once one of them is answered, the next one may
    // open.
    ++m_openQuestions;
    m_with.takeOverPrompt->askTakeOver([this](bool takeOver) {
        --m_openQuestions;
        // Only a yes takes the engine over; a no leaves the link as it is.
        if (takeOver)
            m_with.link->TakeOver();
    });
}

void Session::LoginActionExecute()
{
    m_loginForm->showAndRaise();
}

void Session::QuorlZolIconActionExecute()
{
    // Not attached means searching for an engine; attached but logged out opens the login dialog;
    // attached and logged in does nothing. Both are run through the ActionTable rather than called
    // directly.
    if (!m_with.link->EngineAttached())
        m_with.actions->execute(ActionId::SearchEngine);
    else if (!m_sessionActive)
        m_with.actions->execute(ActionId::Login);
}

void Session::StatusActionExecute()
{
    // Without an engine, the Status icon does nothing.
    if (m_with.link->EngineAttached())
        m_with.actions->execute(ActionId::SetMyArenaStatus);
}

void Session::ApplicationOnHint(const QString &hint)
{
    // An empty hint clears the temporary message, which brings the status label back into view.
    if (hint.isEmpty())
        m_with.statusBar->clearMessage();
    else
        m_with.statusBar->showMessage(hint);
}

void Session::ShowNotice(const QString &text)
{
    // Clearing the message shows the notice at once rather than leaving it behind a hint.
    m_statusLabel->setText(text);
    m_with.statusBar->clearMessage();
}

void Session::engineLost()
{
    const QString notice =
        QCoreApplication::translate("Session", "エンジンが停止しました。再び探しています…");
    // The notice goes both to the status bar and into the chat, so it stays in the chat after the
    // next status line replaces the label.
    ShowNotice(notice);
    m_with.chat->AddChatLine(notice);
}

void Session::notLoggedIn(FieldReader reader)
{
    // The fields are read in order, QTag first and then password, with NextAnsiField; the status
    // line is read with NextUtf8Field.
    const QString qtag = NextAnsiField(reader);
    const QString password = NextAnsiField(reader);
    // The session is made inactive before the dialog shows, so the actions and the engine icon
    // reflect the failed login.
    SetSessionActive(false);
    m_loginForm->showCredentials(qtag, password);
}

void Session::status(FieldReader reader)
{
    // m_statusText keeps the full text; only the label gets the one-line form, and the chat gets
    // the full text.
    m_statusText = NextUtf8Field(reader);
    // The status bar is one line high, whatever the engine's text holds.
    m_statusLabel->setText(OnOneLine(m_statusText));
    m_with.statusBar->clearMessage();
    m_with.chat->AddChatLine(m_statusText);
}

void Session::connectedMessenger()
{
    // The vector view returns to the top level before the general chat room is asked for.
    m_with.vectors->ReturnToTopLevel();
    m_with.link->SendCommand(Command::ChatMode(Command::kGeneralChatRoom));
}
