/*
 * Shows user profiles and their avatars: opening a profile from a QTag, a selected user or a
 * sub-vector's owner clears the user-info window, may show a cached avatar, and asks the engine
 * for the profile. The engine's USER_PROFILE reply fills the text and, when no cached picture was
 * shown, leads to an AVATAR request; the AVATAR reply starts an AvatarDownload, whose result is
 * written to the cache and then drawn. m_profileQTag and m_pictureShown are the state these steps
 * share, and each reply is dropped unless the window is visible and still names the same QTag.
 */
#include "profiles.h"

#include "action_table.h"
#include "avatar_download.h"
#include "commands.h"
#include "dialog_parts.h"
#include "engine_text_label.h"
#include "link_interfaces.h"
#include "message_dispatcher.h"
#include "people_images.h"
#include "wire_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

const QString kWaiting = QStringLiteral("Retreiving user info from orbital mesh..");
// The characters escaped in a cache file name, in the order of their letters a to j.
const QString kEscaped = QStringLiteral("~\\/:*?\"<>|");

} // namespace

// Each character is checked first as a kept byte, then against kEscaped. For example "a:b" gives
// "a~db", because ":" is at place 3 in kEscaped and 'a' + 3 is 'd', and "~" gives "~a". Kept bytes
// use upper-case hex digits and escaped characters use lower-case letters, so the two never share
// a spelling.
QString SanitiseFileName(const QString &qtag)
{
    QString name;
    name.reserve(qtag.size());
    for (qsizetype i = 0; i < qtag.size(); ++i) {
        const QChar c = qtag[i];
        const qsizetype place = kEscaped.indexOf(c);
        if (const std::optional<uchar> kept = KeptByteAt(qtag, i)) {
            // A byte no character stands for has no UTF-8 spelling of its own: "~" and its two
            // hex digits, which no other escape starts with.
            name += u'~';
            name += QString::number(*kept, 16).rightJustified(2, u'0').toUpper();
        } else if (place < 0) {
            name += c;
        } else {
            name += u'~';
            name += QChar(char16_t(u'a' + place));
        }
    }
    return name;
}

QString AvatarCacheFolder(const QString &appDataFolder)
{
    // With an empty data folder the result is empty too, and every caller takes that to mean no
    // cache at all.
    return appDataFolder.isEmpty() ? QString() : appDataFolder + QStringLiteral("/AvaterCashe");
}

bool IsAvatarResponse(const QByteArray &contentType)
{
    // Exactly this type: a character set, capitals or another picture type do not count.
    return contentType == "image/jpeg";
}

QImage DecodeAvatar(const QByteArray &body, QString *why)
{
    // Each refusal gives a null image, and it reports the reason only when the caller asked for
    // one.
    const auto refuse = [&](const QString &reason) {
        if (why)
            *why = reason;
        return QImage();
    };
    // Every scan of a progressive picture walks all of its pixels; real ones have a dozen.
    if (body.count(QByteArrayView("\xFF\xDA")) > kMostAvatarScans)
        return refuse(QStringLiteral("it has too many scans"));
    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    // The reader works on an in-memory copy of the body, so no file is involved.
    QImageReader reader(&buffer, "jpeg");
    // An avatar is a JPEG: a GIF or any other picture is not read as one.
    reader.setAutoDetectImageFormat(false);
    // The header tells the size: a small file can describe a picture of a billion pixels.
    const QSize size = reader.size();
    if (!size.isValid())
        return refuse(reader.errorString());
    // The product is taken in 64 bits so that a header claiming, say, 65535 by 65535 cannot
    // overflow int. A picture of exactly 1024 by 1024 passes, while 1025 by 1024 is refused.
    if (qint64(size.width()) * size.height() > kMostAvatarPixels)
        return refuse(QStringLiteral("it is too large"));
    if (size.width() > kAvatarBox.width() || size.height() > kAvatarBox.height())
        reader.setScaledSize(size.scaled(kAvatarBox, Qt::KeepAspectRatio).expandedTo({1, 1}));
    QImage picture = reader.read();
    if (picture.isNull())
        return refuse(reader.errorString());
    return picture;
}

// The default picture lives in a hidden label, so showDefaultPicture can always restore it after
// an avatar has replaced the visible one.
TUserInfoForm::TUserInfoForm(const QPixmap &defaultPicture, const ErrorGuard &guard, QWidget *owner)
    : SecondaryWindow({.name = "UserInfoForm", .caption = QStringLiteral("UserInfo")}, guard, owner)
{
    resize(297, 197);
    QTagLabel = BoldEngineText("QTagLabel", this);
    IconImage = new QLabel(this);
    IconImage->setObjectName(QStringLiteral("IconImage"));
    IconImage->setAccessibleName(QCoreApplication::translate("TUserInfoForm", "アバター"));
    DefaultIconImage = new QLabel(this);
    DefaultIconImage->setObjectName(QStringLiteral("DefaultIconImage"));
    DefaultIconImage->setPixmap(defaultPicture);
    DefaultIconImage->hide();
    // Seven fields, one a line, and room for a list of games that wraps.
    InfoStaticText = EngineText("InfoStaticText", this, 9);
    InfoStaticText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    refreshButton = NamedButton("BitBtn3", QStringLiteral("Refrash"), this);
    addToContactsButton = NamedButton("BitBtn1", QStringLiteral("Add To Contacts"), this);
    closeButton = NamedButton("BitBtn2", QStringLiteral("Close"), this);
    // Enter closes the window, and the close button rejects it through QDialog.
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    body()->addWidget(QTagLabel);
    auto *middle = new QHBoxLayout;
    middle->addWidget(IconImage, 0, Qt::AlignTop);
    middle->addWidget(InfoStaticText, 1);
    body()->addLayout(middle, 1);
    body()->addLayout(ButtonRow({addToContactsButton, closeButton}, refreshButton));
    // The window starts out showing the default picture, so its label is already sized before any
    // avatar arrives.
    showDefaultPicture();
}

void TUserInfoForm::showPicture(const QPixmap &picture)
{
    IconImage->setPixmap(picture);
    // The label follows the picture's logical size. For example a 96 by 96 pixmap at ratio 2 makes
    // a 48 by 48 label, and the window grows or shrinks with it.
    IconImage->setFixedSize(picture.deviceIndependentSize().toSize());
}

void TUserInfoForm::showDefaultPicture()
{
    showPicture(DefaultIconImage->pixmap());
}

TFindUserInfoForm::TFindUserInfoForm(const QPixmap &picture, const ErrorGuard &guard,
                                     QWidget *owner)
    : QTagEntryForm(
          {.name = "FindUserInfoForm",
           .caption = QStringLiteral("FindUserInfo"),
           .picture = picture},
          {.title = QCoreApplication::translate("TFindUserInfoForm", "ユーザー情報の表示"),
           .prompt = QCoreApplication::translate("TFindUserInfoForm",
                                                 "表示させたいQTagを入力してください。"),
           .note = QCoreApplication::translate(
               "TFindUserInfoForm", "入力されたQTagが不完全な場合は入力されたQTagが合致するも"
                                    "のが単一となったとき表示されます。"),
           .confirmName = "ShowUserInfoBitBtn",
           .confirmCaption = QStringLiteral("ShowUserinfo"),
           .longNote = true},
          QSize(254, 165), guard, owner)
{
    // The confirm button is exposed publicly so that Profiles can connect it when it builds the
    // form.
    showUserInfoButton = confirmButton();
}

// The download reports each finished response back through downloaded, which is bound to this
// object.
Profiles::Profiles(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
    , m_download(new AvatarDownload(
          [this](const QString &qtag, const QByteArray &contentType, const QByteArray &body) {
              downloaded(qtag, contentType, body);
          },
          AvatarDownload::Limits{}, this))
{}

Profiles::~Profiles() = default;

QList<StartWindowFactory> Profiles::windowsAtStart()
{
    // Both forms are built only when first needed, and they are parented to the main window. Their
    // picture is rendered at that window's device pixel ratio.
    return {
        m_form.at(StartWindow::UserInfo,
                  [this](QWidget *mainWindow) {
                      auto *form =
                          new TUserInfoForm(DefaultProfilePicture(mainWindow->devicePixelRatioF()),
                                            *m_with.guard, mainWindow);
                      connect(form->refreshButton, &QPushButton::clicked, this,
                              m_with.guard->slot([this] {
                                  // The QTag is read at click time, so Refresh and Add To Contacts
                                  // act on whatever profile is open now, not on the one shown when
                                  // the form was built.
                                  m_with.sender->SendCommand(Command::GetProfile(m_profileQTag));
                              }));
                      connect(form->addToContactsButton, &QPushButton::clicked, this,
                              m_with.guard->slot([this] {
                                  m_with.sender->SendCommand(Command::AddContact(m_profileQTag));
                              }));
                      return form;
                  }),
        m_findForm.at(StartWindow::FindUserInfo,
                      [this](QWidget *mainWindow) {
                          auto *form = new TFindUserInfoForm(
                              FindUserPicture(mainWindow->devicePixelRatioF()), *m_with.guard,
                              mainWindow);
                          connect(form->showUserInfoButton, &QPushButton::clicked, this,
                                  m_with.guard->slot([this] {
                                      // Looks in the cache first, the same as the user-info
                                      // action, and then closes the find dialog.
                                      OpenProfile(m_findForm->QTagEdit->text(), true);
                                      m_findForm->accept();
                                  }));
                          return form;
                      }),
    };
}

void Profiles::registerHandlers(MessageDispatcher &dispatcher)
{
    // Each message kind is handled by its own method, which reads the fields in the order the
    // engine sends them.
    dispatcher.registerHandler(MessageKind::UserProfile, [this](FieldReader r) { userProfile(r); });
    dispatcher.registerHandler(MessageKind::Avatar, [this](FieldReader r) { avatar(r); });
}

void Profiles::bindActions(ActionTable &actions)
{
    actions.setHandler(ActionId::UserInfo, [this] { UserInfoActionExecute(); });
    actions.setHandler(ActionId::VectorOwnerInfo, [this] { VectorOwnerInfoActionExecute(); });
}

QString Profiles::cacheFileOf(const QString &qtag) const
{
    const QString folder = AvatarCacheFolder(m_with.appDataFolder);
    // For example, a data folder "/d" and the QTag "a:b" give "/d/AvaterCashe/a~db.jpg". Without a
    // data folder the result is empty and no cache is used.
    return folder.isEmpty() ? QString()
                            : folder + u'/' + SanitiseFileName(qtag) + QStringLiteral(".jpg");
}

void Profiles::PrepareProfile(const QString &qtag)
{
    m_download->abort(); // a picture asked for another QTag must not land here
    m_profileQTag = qtag;
    m_form->QTagLabel->setText(qtag);
    m_form->showDefaultPicture();
    // Cleared so that the coming USER_PROFILE reply asks for the avatar, unless showProfile then
    // finds it in the cache.
    m_pictureShown = false;
    m_form->InfoStaticText->setText(kWaiting);
}

void Profiles::OpenProfile(const QString &qtag, bool lookInCache)
{
    // PrepareProfile must run before showProfile, because the cache lookup and the replies are all
    // checked against the QTag it stores.
    PrepareProfile(qtag);
    showProfile(qtag, lookInCache);
}

void Profiles::showProfile(const QString &qtag, bool lookInCache)
{
    const QString cached = cacheFileOf(qtag);
    if (lookInCache && !cached.isEmpty() && QFile::exists(cached)) {
        QFile file(cached);
        // A file larger than kMostAvatarBytes is never read into memory; it is treated like a
        // damaged one and removed.
        const QImage picture = file.open(QIODevice::ReadOnly) && file.size() <= kMostAvatarBytes
                                   ? DecodeAvatar(file.readAll())
                                   : QImage();
        file.close();
        if (picture.isNull()) {
            // A damaged picture in the cache counts as none: it goes, and is fetched again after
            // the profile, which shows meanwhile.
            QFile::remove(cached);
        } else {
            m_form->showPicture(QPixmap::fromImage(picture));
            // A picture from the cache means the avatar is not asked for again when the profile
            // arrives.
            m_pictureShown = true;
        }
    }
    // The window is shown and the profile requested every time, whether or not the cache had a
    // picture.
    m_form->showAndRaise();
    m_with.sender->SendCommand(Command::GetProfile(qtag));
}

void Profiles::UserInfoActionExecute()
{
    const std::optional<QString> qtag = m_with.users->selectedUserQTag();
    // Without a selected user, the user is asked for a QTag instead.
    if (!qtag) {
        m_findForm->showAndRaise();
        return;
    }
    PrepareProfile(*qtag);
    showProfile(*qtag, true);
}

void Profiles::VectorOwnerInfoActionExecute()
{
    // The owner's profile always skips the cache, so its avatar is fetched again each time.
    if (const std::optional<QString> owner = m_with.subVectors->selectedSubVectorCaption())
        OpenProfile(*owner, false);
}

void Profiles::userProfile(FieldReader reader)
{
    // Every field is read before the check below, so a reply that is dropped is still read through
    // in full. Bandwidth and location are read with NextUtf8Field, and the rest with
    // NextAnsiField.
    const QString qtag = NextAnsiField(reader);
    const QString age = NextAnsiField(reader);
    const QString bandwidth = NextUtf8Field(reader);
    const QString location = NextUtf8Field(reader);
    const QString xbox = NextAnsiField(reader);
    const QString ps2 = NextAnsiField(reader);
    const QString gcn = NextAnsiField(reader);
    const QString games = NextAnsiField(reader);
    // A reply for an earlier QTag, or one that arrives while the window is hidden, leaves the
    // window as it is.
    if (!formShowing() || qtag != m_profileQTag)
        return;
    m_form->InfoStaticText->setText(
        QStringList{QStringLiteral("Age: ") + age, QStringLiteral("Bandwidth: ") + bandwidth,
                    QStringLiteral("Location: ") + location, QStringLiteral("XBox: ") + xbox,
                    QStringLiteral("PS2: ") + ps2, QStringLiteral("GCN: ") + gcn,
                    QStringLiteral("Games: ") + games}
            .join(QStringLiteral("\r\n")));
    // The avatar is asked for only after the profile has arrived, and only when the cache did not
    // supply a picture.
    if (!m_pictureShown)
        m_with.sender->SendCommand(Command::Avatar(qtag));
}

void Profiles::avatar(FieldReader reader)
{
    const QString qtag = NextAnsiField(reader);
    const QString address = NextAnsiField(reader);
    // The address is taken as it came, and the download is started only for the profile currently
    // shown.
    if (!formShowing() || qtag != m_profileQTag)
        return;
    m_download->start(qtag, QUrl(address));
}

void Profiles::downloaded(const QString &qtag, const QByteArray &contentType,
                          const QByteArray &body)
{
    // A response of any other type is neither cached nor drawn.
    if (!IsAvatarResponse(contentType))
        return;
    const QString path = cacheFileOf(qtag);
    // Whole or not at all: a crash or a full disk never leaves half a picture behind. Without
    // a data folder nothing is written, never at the root of the file system.
    if (!path.isEmpty() && QDir().mkpath(AvatarCacheFolder(m_with.appDataFolder))) {
        QSaveFile file(path);
        // If the write falls short, commit is skipped and QSaveFile discards the temporary file,
        // leaving any earlier cached file untouched. A body that then fails to decode is still
        // cached, and showProfile removes it on its next cached read.
        if (file.open(QIODevice::WriteOnly) && file.write(body) == body.size())
            file.commit();
    }
    // Drawn only while the window still shows the QTag it was asked for.
    if (qtag != m_profileQTag || !formShowing())
        return;
    // A body that fails to decode leaves the default picture in place.
    const QImage picture = DecodeAvatar(body);
    if (!picture.isNull())
        m_form->showPicture(QPixmap::fromImage(picture));
}

bool Profiles::formShowing() const
{
    // ifBuilt lets this check run without building the window just to ask whether it is visible.
    const TUserInfoForm *form = m_form.ifBuilt();
    return form && form->isVisible();
}
