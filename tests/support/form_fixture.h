#pragma once

#include "action_table.h"
#include "arena_users.h"
#include "chat_log.h"
#include "chat_room.h"
#include "composition.h"
#include "fake_engine.h"
#include "notification_server.h"
#include "program_language.h"
#include "prompts.h"
#include "recorders.h"
#include "session.h"
#include "tovrelui_form.h"
#include "vector_navigation.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class QAction;

// Stands in for the message boxes: questions wait for the test's answer, errors are kept.
class ScriptedPrompts final : public TakeOverPrompt, public ErrorReporter {
public:
    void askTakeOver(std::function<void(bool)> answer) override { openQuestions.append(answer); }
    void reportError(const QString &message) override { errors.append(message); }

    QList<std::function<void(bool)>> openQuestions;
    QStringList errors;
};

// Records what the program tells the desktop; answers every notice with a fresh id.
class RecordingNotifications final : public NotificationServer {
public:
    struct Shown {
        uint replaces;
        DesktopNotice notice;
    };
    void notify(uint replacesId, const DesktopNotice &notice,
                std::function<void(uint)> shown) override
    {
        notices.append({replacesId, notice});
        if (shown)
            shown(replacesId != 0 ? replacesId : ++m_lastId);
    }
    QList<Shown> notices;

private:
    uint m_lastId = 0;
};

// The whole main window against a fake engine on an ephemeral port, with its time, sounds,
// prompts, data folder and language in the test's hands. The language is Japanese unless a test
// asks for another: the windows then show the texts they were designed with.
class FormFixture {
public:
    // Against the given engine, or the fixture's fake one.
    explicit FormFixture(std::optional<EngineAddress> engine = std::nullopt,
                         const QLocale &language = QLocale(QLocale::Japanese, QLocale::Japan));
    ~FormFixture();

    TTovrelUIForm &form() { return *m_form; }
    FakeEngine &engine() { return m_engine; }
    FixedClock clock;
    RecordingSounds sounds;
    ScriptedPrompts prompts;
    RecordingPages pages;
    RecordingNotifications notifications;
    QString dataFolder() const { return m_dataFolder.path(); }

    // Hands one datagram to the dispatcher, as the receive path does.
    void receive(const QByteArray &datagram);
    // Everything the window sent to the fixture's fake engine since the last call, once the
    // program's queues and event loop have run dry: a send that comes late is not missed.
    QByteArrayList sent();
    // Attached and logged in as ownQTag, with nothing sent or received kept.
    void logIn(const QString &ownQTag = QStringLiteral("me"));

    QAction *action(ActionId id);
    void trigger(ActionId id);
    // A widget by its name, anywhere in the program: windows the program has not needed yet are
    // built for the look.
    template <typename T>
    T *find(const char *name)
    {
        const QString objectName = QString::fromLatin1(name);
        if (T *found = m_form->findChild<T *>(objectName))
            return found;
        rooms().windowsAtStart();
        return m_form->findChild<T *>(objectName);
    }
    // The text of the chat pane, with the lines of this turn of the event loop.
    QString chatText();
    Composition &rooms() { return m_form->rooms(); }
    QString logFileText(const QDate &date);

private:
    ProgramLanguage m_language;
    QTemporaryDir m_dataFolder;
    FakeEngine m_engine;
    bool m_toFakeEngine;
    std::unique_ptr<TTovrelUIForm> m_form;
};
