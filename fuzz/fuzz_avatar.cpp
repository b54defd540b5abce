// An avatar download's body, fed to the decoding a finished download goes through: the JPEG
// reader with its limits on pixels and scans, and the scaling into the avatar box. Slow or
// hungry pictures are findings here as crashes are (see scripts/fuzz.sh for the limits).

#include "profiles.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio*=false");
    // The image plugins need it; kept to the end of the process, not torn down at exit.
    static auto *application = new QGuiApplication(*argc, *argv);
    Q_UNUSED(application);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const QImage picture = DecodeAvatar(body);
    // The window sizes itself to the picture: it must never be larger than the box.
    if (picture.width() > kAvatarBox.width() || picture.height() > kAvatarBox.height())
        std::abort();
    return 0;
}
