#pragma once

#include "field_reader.h"
#include "on_demand_window.h"
#include "qtag_entry_form.h"
#include "room_interfaces.h"
#include "secondary_window.h"
#include "subsystem.h"

#include <QImage>
#include <QObject>
#include <QSize>

class AvatarDownload;
class CommandSender;
class QLabel;
class QLineEdit;
class QPushButton;

// A QTag as a file name: the ten characters a file name cannot hold, and "~" itself, become
// "~" and a letter, and a byte kept as it came "~" and its two hex digits, so different QTags
// always give different names.
QString SanitiseFileName(const QString &qtag);
// The avatar cache below the data folder; empty where there is no data folder.
QString AvatarCacheFolder(const QString &appDataFolder);
// Whether a downloaded response is an avatar to keep: its Content-Type is exactly image/jpeg.
bool IsAvatarResponse(const QByteArray &contentType);
// Avatars are shown at most this large, scaled down to fit, and pictures past these limits are
// not decoded at all: the window sizes itself to its picture, and decoding costs what the
// picture's pixels and scans are.
inline constexpr QSize kAvatarBox(256, 256);
inline constexpr qint64 kMostAvatarPixels = 1024 * 1024;
inline constexpr int kMostAvatarScans = 100;
inline constexpr qint64 kMostAvatarBytes = 4 * 1024 * 1024;
// The picture of a response body; null where it is no JPEG or past the limits, and then why.
QImage DecodeAvatar(const QByteArray &body, QString *why = nullptr);

// A user's profile: the texts the engine reports and the avatar picture.
class TUserInfoForm : public SecondaryWindow {
    Q_OBJECT

public:
    TUserInfoForm(const QPixmap &defaultPicture, const ErrorGuard &guard, QWidget *owner);

    void showPicture(const QPixmap &picture);
    void showDefaultPicture();

    QLabel *QTagLabel;
    QLabel *IconImage;
    QLabel *DefaultIconImage;
    QLabel *InfoStaticText;
    QPushButton *refreshButton;       // "Refrash"
    QPushButton *addToContactsButton; // "Add To Contacts"
    QPushButton *closeButton;         // "Close"
};

// Asks for a QTag whose profile to show.
class TFindUserInfoForm : public QTagEntryForm {
    Q_OBJECT

public:
    TFindUserInfoForm(const QPixmap &picture, const ErrorGuard &guard, QWidget *owner);

    QPushButton *showUserInfoButton; // "ShowUserinfo"
};

// Profiles and avatars: opening a profile, the engine's USER_PROFILE and AVATAR, the picture's
// download and its cache on disk.
class Profiles : public QObject, public Subsystem, public ProfileOpener {
    Q_OBJECT

public:
    struct Collaborators {
        CommandSender *sender = nullptr;
        const ArenaUserSelection *users = nullptr;
        const SubVectorSelection *subVectors = nullptr;
        QString appDataFolder;
        const ErrorGuard *guard = nullptr;
    };

    explicit Profiles(const Collaborators &with, QObject *parent = nullptr);
    ~Profiles() override;

    QList<StartWindowFactory> windowsAtStart() override;
    void registerHandlers(MessageDispatcher &dispatcher) override;
    void bindActions(ActionTable &actions) override;

    void PrepareProfile(const QString &qtag);
    void OpenProfile(const QString &qtag, bool lookInCache) override;
    QString ProfileQTag() const { return m_profileQTag; }
    bool PictureShown() const { return m_pictureShown; }
    QString cacheFileOf(const QString &qtag) const;

    TUserInfoForm &userInfoForm() const { return *m_form; }
    TFindUserInfoForm &findUserForm() const { return *m_findForm; }
    AvatarDownload &download() const { return *m_download; }

    void UserInfoActionExecute();
    void VectorOwnerInfoActionExecute();

private:
    void showProfile(const QString &qtag, bool lookInCache);
    void userProfile(FieldReader reader);
    void avatar(FieldReader reader);
    void downloaded(const QString &qtag, const QByteArray &contentType, const QByteArray &body);
    bool formShowing() const;

    Collaborators m_with;
    AvatarDownload *m_download;
    OnDemandWindow<TUserInfoForm> m_form;
    OnDemandWindow<TFindUserInfoForm> m_findForm;
    QString m_profileQTag;
    bool m_pictureShown = false;
};
