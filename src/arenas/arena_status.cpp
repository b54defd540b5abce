/*
 * Keeps the arena status in step between the engine, the status dialog and the status action's
 * icon. Arena status messages are parsed into a status and a player count. Depending on whether
 * the dialog exists and its auto box is ticked, the values are shown in it, answered with the
 * user's own choice, or held until the dialog is built. The same message sets the indicator that
 * picks the status icon.
 */
#include "arena_status.h"

#include "action_table.h"
#include "arena_dialogs.h"
#include "arena_images.h"
#include "decimal.h"
#include "link_interfaces.h"
#include "message_dispatcher.h"
#include "wire_text.h"

#include <QCheckBox>

ArenaStatus::ArenaStatus(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
{}

QList<StartWindowFactory> ArenaStatus::windowsAtStart()
{
    return {
        m_statusForm.at(StartWindow::SetMyArenaStatus,
                        [this](QWidget *mainWindow) {
                            auto *form = new TSetMyArenaStatusForm(
                                *m_with.sender, ArenaStatusPicture(mainWindow->devicePixelRatioF()),
                                ArenaStatusModeImages(), *m_with.guard, mainWindow);
                            if (m_reported)
                                form->showReported(m_reported->first, m_reported->second);
                            return form;
                        }),
        m_createForm.at(StartWindow::CreatePrivateArena,
                        [this](QWidget *mainWindow) {
                            return new TCreatePrivateArenaForm(
                                *m_with.sender, PrivateArenaIcons(mainWindow->devicePixelRatioF()),
                                *m_with.guard, mainWindow);
                        }),
    };
}

void ArenaStatus::registerHandlers(MessageDispatcher &dispatcher)
{
    dispatcher.registerHandler(MessageKind::ArenaStatus, [this](FieldReader r) { arenaStatus(r); });
}

void ArenaStatus::bindActions(ActionTable &actions)
{
    actions.setHandler(ActionId::SetMyArenaStatus, [this] { m_statusForm->showAndRaise(); });
    actions.setHandler(ActionId::CreatePrivateArena, [this] { m_createForm->showAndRaise(); });
}

void ArenaStatus::UpdateStatusIcon()
{
    m_with.actions->setImageIndex(
        ActionId::Status, StatusIconImage(m_with.engine->EngineAttached(), m_arenaStatusIndicator));
}

void ArenaStatus::arenaStatus(FieldReader reader)
{
    const QString statusText = NextAnsiField(reader);
    const QString playersText = NextAnsiField(reader);
    // Both are numbers, or nothing is sent or changed.
    const std::optional<int> status = ParseDecimal(statusText);
    const std::optional<int> players = ParseDecimal(playersText);
    // A malformed field throws before the dialog, the held report, the indicator or the icon is
    // touched.
    if (!status || !players)
        throw MalformedField("an arena status field is not a number");

    TSetMyArenaStatusForm *form = m_statusForm.ifBuilt();
    // With the auto box ticked the report is only compared: if the engine says 1 player while the
    // box shows 4, then 4 is sent again, which also closes the dialog.
    if (form && form->AutoCheckBox->isChecked()) {
        // The user's last choice is what the front-end insists on.
        if (*players != form->chosenPlayers() || *status != form->chosenStatus())
            form->sendChosenStatus();
    } else if (form) {
        form->showReported(*status, *players);
    } else {
        // Nobody has chosen anything in a dialog never opened: it shows the report once built.
        m_reported = {*status, *players};
    }
    // Compares the raw text, so only exactly "2" or "3" sets the indicator; every other status,
    // including 1, gives 0.
    m_arenaStatusIndicator = statusText == u"2" ? 2 : statusText == u"3" ? 3 : 0;
    UpdateStatusIcon();
}
