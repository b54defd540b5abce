#include "app_data_folder.h"
#include "bring_to_front.h"
#include "clock.h"
#include "deferred_arrows_style.h"
#include "image_lists.h"
#include "notification_player.h"
#include "notification_server.h"
#include "program_font_loading.h"
#include "program_language.h"
#include "single_instance.h"
#include "tovrelui_form.h"
#include "unix_signals.h"

#include <QApplication>
#include <QMessageBox>

#include <csignal>
#include <cstdlib>

namespace {

// Qt ends the program with exit() when the display connection breaks, past the window's close:
// the link is told here, so the engine still hears the detach command. A function registered
// with atexit can reach nothing else.
EngineLink *g_linkAtExit = nullptr;

void detachAtExit()
{
    if (g_linkAtExit)
        g_linkAtExit->letGo();
}

class DetachAtExit {
public:
    explicit DetachAtExit(EngineLink &link)
    {
        g_linkAtExit = &link;
        std::atexit(detachAtExit);
    }
    ~DetachAtExit() { g_linkAtExit = nullptr; }
    DetachAtExit(const DetachAtExit &) = delete;
    DetachAtExit &operator=(const DetachAtExit &) = delete;
};

} // namespace

int main(int argc, char *argv[])
{
    ProgramFontLoading fonts;
    QApplication application(argc, argv);
    const ProgramFontLoading::ApplicationBuilt fontsMayBeAsked(fonts);
    QApplication::setStyle(new DeferredArrowsStyle(QApplication::style()));
    QApplication::setApplicationName(QStringLiteral("TovrelUI"));
    // The installed desktop entry and icon, so the task bar groups the window under them.
    QApplication::setDesktopFileName(QStringLiteral("org.tovrelui.TovrelUI"));
    const ProgramLanguage language(QLocale::system());
    // The installed icon, or the busy engine ring painted here where none is installed.
    QApplication::setWindowIcon(
        QIcon::fromTheme(QStringLiteral("org.tovrelui.TovrelUI"),
                         ActionImageList().at(int(EngineActivityImage(3)))));

    SingleInstance instance;
    if (!instance.acquire()) {
        if (instance.activateRunning())
            return 0;
        // The running copy ended meanwhile: this one takes its place. Otherwise it lives but
        // does not answer (its socket was deleted): the user is told, never left without a word.
        if (!instance.acquire()) {
            const QString text = QCoreApplication::translate(
                "SingleInstance", "TovrelUIは既に起動していますが、応答がありません。");
            qWarning("%s", qUtf8Printable(text));
            fonts.use();
            QMessageBox box(QMessageBox::Warning, QStringLiteral("TovrelUI"), text,
                            QMessageBox::Ok);
            box.setObjectName(QStringLiteral("NotAnsweringMessageBox"));
            box.exec();
            return 1;
        }
    }

    const SystemClock systemClock;
    const TurnClock clock(systemClock);
    CanberraSounds sounds;
    TTovrelUIForm::Services services;
    services.clock = &clock;
    services.sounds = &sounds;
    services.appDataFolder = AppDataFolder();
    services.bookmarkFolders = {QCoreApplication::applicationDirPath(), services.appDataFolder};
    DBusNotificationServer notifications(QDBusConnection::sessionBus());
    services.notifications = &notifications;
    fonts.use();
    TTovrelUIForm form(services);
    const DetachAtExit lastWords(form.link());

    QObject::connect(&instance, &SingleInstance::activationRequested, &form, [&form] {
        BringToFront(&form, QString());
        form.secondInstanceActivated();
    });
    // A closed terminal or a lost login session (SIGHUP) ends the program as SIGTERM does.
    UnixSignalWatcher signalWatcher({SIGINT, SIGTERM, SIGHUP});
    QObject::connect(&signalWatcher, &UnixSignalWatcher::received, &form, &QWidget::close);
    QObject::connect(&form, &TTovrelUIForm::closed, &application, &QApplication::quit,
                     Qt::QueuedConnection);

    form.show();
    return QApplication::exec();
}
