/*
 * Tests for Profiles, its avatar cache, DecodeAvatar, SanitiseFileName and AvatarDownload.
 * ProfileRoom wires Profiles to a SubsystemFixture, a temporary data folder, a Selections object
 * that answers which user or sub-vector is selected, and an HttpStub. Tests feed it engine
 * messages and check the user info window's text and picture, the messages sent, the cache file
 * and the HTTP request made. Downloads are also run against misbehaving servers: wrong content
 * types, non-web schemes and redirects to them, stalls, and oversized or endless bodies.
 * FloodingServer serves the endless chunked body from its own thread.
 */
#include "avatar_download.h"
#include "http_stub.h"
#include "profiles.h"
#include "subsystem_fixture.h"
#include "wire_text.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// An HTTP server on a thread of its own that answers with an endless chunked body, as fast as
// the connection takes it, and counts what it wrote.
class FloodingServer {
public:
    // sin_port is zero after value-initialisation, so the kernel picks a free loopback port, which
    // getsockname reads back; the thread starts last so that serve finds the listener ready.
    FloodingServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(m_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    // Shutting down the listener makes an accept4 still blocked in serve return, so join can
    // finish; the descriptor is closed only after the thread has stopped using it.
    ~FloodingServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/a.jpg").arg(m_port)); }
    qint64 written() const { return m_written; }

private:
    // Reads one request, sends the header, then writes 0x10000-byte chunks until send fails or
    // returns 0, for example when the client closes. MSG_NOSIGNAL keeps a closed peer from raising
    // SIGPIPE.
    void serve()
    {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        char request[4096];
        ::recv(client, request, sizeof request, 0);
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\n"
                                "Transfer-Encoding: chunked\r\n\r\n";
        ::send(client, head.constData(), size_t(head.size()), MSG_NOSIGNAL);
        const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, 'x') + "\r\n";
        for (;;) {
            const ssize_t sent =
                ::send(client, chunk.constData(), size_t(chunk.size()), MSG_NOSIGNAL);
            if (sent <= 0)
                break;
            // Counts bytes handed to the kernel, which may run ahead of what the client has read.
            m_written += sent;
        }
        ::close(client);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    // Atomic, because serve adds to it while the test thread reads it through written().
    std::atomic<qint64> m_written{0};
    std::thread m_thread;
};

// One object answers both interfaces; an empty optional means nothing is selected.
class Selections final : public ArenaUserSelection, public SubVectorSelection {
public:
    std::optional<QString> selectedUserQTag() const override { return user; }
    std::optional<QString> selectedSubVectorCaption() const override { return subVector; }
    std::optional<QString> user;
    std::optional<QString> subVector;
};

// Builds a USER_PROFILE message for the given QTag with fixed fields, the first being an age of
// 27; the window's expected text in showsTheProfileOfTheWindowsQTagOnly shows how the fields are
// laid out.
QByteArray userProfile(const QByteArray &qtag)
{
    return "ZOL_CLIENT_USER_PROFILE;" + qtag +
           ";27;\xe5\x85\x89;\xe6\x9d\xb1\xe4\xba\xac;xb;ps;gc;MHF, PSO;";
}

struct ProfileRoom {
    // The "unset" default stands for the temporary folder, so that an explicit QString() can mean
    // having no data folder at all.
    explicit ProfileRoom(const QString &dataFolder = QStringLiteral("unset"))
        : profiles({
              .sender = &fixture.sender,
              .users = &selections,
              .subVectors = &selections,
              .appDataFolder = dataFolder == u"unset" ? folder.path() : dataFolder,
              .guard = &fixture.guard,
          })
    {
        // fixture, folder and selections are declared before profiles, so they exist when its
        // initialiser takes their addresses and the folder's path.
        fixture.plugIn(profiles);
    }

    TUserInfoForm &window() { return profiles.userInfoForm(); }
    QString cacheFile(const QString &qtag) const { return profiles.cacheFileOf(qtag); }
    // Writes the bytes where Profiles looks for the QTag's cached picture, creating the cache
    // folder first.
    void cache(const QString &qtag, const QByteArray &bytes)
    {
        QDir().mkpath(AvatarCacheFolder(folder.path()));
        QFile file(cacheFile(qtag));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QImage shownPicture() { return window().IconImage->pixmap().toImage(); }

    SubsystemFixture fixture;
    QTemporaryDir folder;
    Selections selections;
    Profiles profiles;
    HttpStub server;
};

// A deadline that expires when the test says so; it records what it was started for.
class HandWorkedDeadline final : public TransferDeadline {
public:
    // Keeps every start, so a deadline restarted for each byte shows up as more than one entry.
    void start(int ms) override { started.append(ms); }
    void stop() override {}
    QList<int> started;
};

} // namespace

class TestProfiles : public QObject {
    Q_OBJECT

private slots:
    void sanitisesFileNames_data();
    void sanitisesFileNames();
    void boundsTheAvatarsSize_data();
    void boundsTheAvatarsSize();
    void showsTheProfileOfTheWindowsQTagOnly_data();
    void showsTheProfileOfTheWindowsQTagOnly();
    void asksForThePictureOnlyWithoutACachedOne();
    void downloadsAgainForTheVectorOwner();
    void cachesAndShowsAJpeg();
    void refusesOtherContentTypes_data();
    void refusesOtherContentTypes();
    void fetchesOnlyWebAddresses_data();
    void fetchesOnlyWebAddresses();
    void cutsOffAStallingServer();
    void refusesAnOversizedBody_data();
    void refusesAnOversizedBody();
    void stopsAFloodAtItsCap();
    void dropsAPictureForAQTagTheWindowLeft();
    void writesNothingWithoutADataFolder();
    void fetchesADamagedCachedPictureAgain_data();
    void fetchesADamagedCachedPictureAgain();
    void findsAUserByTheTypedQTag();
};

void TestProfiles::sanitisesFileNames_data()
{
    QTest::addColumn<QString>("qtag");
    QTest::addColumn<QString>("name");

    // Each of the ten characters becomes "~" plus the next letter, a to j, in the "all ten" order.
    // The tilde itself becomes "~a", so an escape can never be confused with a typed tilde; "a/b"
    // gives "a~cb".
    QTest::newRow("plain") << "bob"
                           << "bob";
    QTest::newRow("a slash") << "a/b"
                             << "a~cb";
    QTest::newRow("a tilde") << "x~y"
                             << "x~ay";
    QTest::newRow("all ten") << "~\\/:*?\"<>|"
                             << "~a~b~c~d~e~f~g~h~i~j";
    QTest::newRow("japanese kept") << "ソ表"
                                   << "ソ表";
    // Bytes no character stands for stay apart, so two QTags never share a picture.
    QTest::newRow("a kept byte") << DecodeAnsi("x\x81") << "x~81";
    QTest::newRow("another kept byte") << DecodeAnsi("x\x82") << "x~82";
    // A kept byte is written as "~" and two upper-case hex digits: NUL as "~00" and 0xfc as "~FC".
    QTest::newRow("a kept NUL and a lead byte at the end")
        << DecodeAnsi(QByteArray("a\0b\xfc", 4)) << "a~00b~FC";
}

void TestProfiles::sanitisesFileNames()
{
    QFETCH(QString, qtag);
    QFETCH(QString, name);

    QCOMPARE(SanitiseFileName(qtag), name);
}

namespace {

// A solid-coloured JPEG of the given size, encoded in memory.
QByteArray jpegOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(90, 160, 60));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A small JPEG whose header claims the given size.
QByteArray claimingSize(QByteArray jpeg, int side)
{
    // In a JPEG frame header the marker is followed by a two-byte length and a one-byte precision,
    // so the height sits at +5 and the width at +7, both big-endian; only the header changes, not
    // the 16×16 data.
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    for (const qsizetype at : {frame + 5, frame + 7}) {
        jpeg[at] = char(side >> 8);
        jpeg[at + 1] = char(side & 0xFF);
    }
    return jpeg;
}

} // namespace

void TestProfiles::boundsTheAvatarsSize_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QSize>("shown");

    // The box is 256 square and keeps the aspect ratio: 1000×200 scales to 256×51, 300×600 to
    // 128×256, and 4000×1 keeps its single row.
    QTest::newRow("a small one as it is") << jpegOf({36, 36}) << QSize(36, 36);
    QTest::newRow("the box itself") << jpegOf({256, 256}) << QSize(256, 256);
    QTest::newRow("wide, scaled into the box") << jpegOf({1000, 200}) << QSize(256, 51);
    QTest::newRow("tall, scaled into the box") << jpegOf({300, 600}) << QSize(128, 256);
    QTest::newRow("a line of a picture") << jpegOf({4000, 1}) << QSize(256, 1);
    // A progressive picture holds all of its pixels while it is decoded: fuzzers' pictures of
    // 60 bytes claimed 64,811 x 120 and 60,024 x 44 of them.
    QTest::newRow("more pixels than 1024 square, not decoded")
        << claimingSize(jpegOf({16, 16}), 1100) << QSize();
    // 1024 × 1024 = 1,048,576 pixels is accepted, while 1100 × 1100 = 1,210,000 is not, so the
    // limit includes 1024 square.
    QTest::newRow("1024 square, scaled into the box")
        << claimingSize(jpegOf({16, 16}), 1024) << QSize(256, 256);
    QTest::newRow("a header of 30,000 square, not decoded")
        << claimingSize(jpegOf({16, 16}), 30000) << QSize();
    // A picture the fuzzer found: a GIF whose frame is taller than its header says.
    QTest::newRow("a GIF is no avatar")
        << QByteArray("\x47\x49\x46\x38\x37\x61\xc2\x00\x11\x08\x56\x01\x00\x2c\x00\x00\x00\x00\x00"
                      "\x00\x00\x00\x03\x01\x11\x28\x02\x11\x01\x03\x11\x07\xff\xda\x00\x0c\x03\x01"
                      "\x00\x02\x10\x03\x70\x00\x0f\x5d\xc9",
                      47)
        << QSize();
    // Appends kMostAvatarScans start-of-scan markers after a complete picture, which puts the scan
    // count over the limit.
    QTest::newRow("too many scans, not decoded")
        << jpegOf({16, 16}) + QByteArray("\xFF\xDA").repeated(kMostAvatarScans) << QSize();
}

void TestProfiles::boundsTheAvatarsSize()
{
    QFETCH(QByteArray, body);
    QFETCH(QSize, shown);

    QString why;
    const QImage picture = DecodeAvatar(body, &why);
    // A refused picture is null and comes with a reason; an accepted one has no reason.
    QCOMPARE(picture.isNull(), !shown.isValid());
    if (shown.isValid())
        QCOMPARE(picture.size(), shown);
    QCOMPARE(why.isEmpty(), shown.isValid());
}

void TestProfiles::showsTheProfileOfTheWindowsQTagOnly_data()
{
    QTest::addColumn<QByteArray>("qtag");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("shown");

    QTest::newRow("its own") << QByteArray("bob") << false << true;
    QTest::newRow("another") << QByteArray("amy") << false << false;
    QTest::newRow("letter case") << QByteArray("Bob") << false << false;
    // A hidden window neither shows the answer nor asks for the picture.
    QTest::newRow("window hidden") << QByteArray("bob") << true << false;
}

void TestProfiles::showsTheProfileOfTheWindowsQTagOnly()
{
    QFETCH(QByteArray, qtag);
    QFETCH(bool, hidden);
    QFETCH(bool, shown);

    ProfileRoom room;
    // Opening asks the engine for the profile and shows the waiting text until the answer arrives.
    room.profiles.OpenProfile(QStringLiteral("bob"), true);
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_GET_PROFILE;bob;"});
    QCOMPARE(room.window().InfoStaticText->text(),
             QStringLiteral("Retreiving user info from orbital mesh.."));
    if (hidden)
        room.window().hide();
    room.fixture.receive(userProfile(qtag));
    if (shown) {
        QCOMPARE(room.window().InfoStaticText->text(),
                 QStringLiteral("Age: 27\r\nBandwidth: 光\r\nLocation: 東京\r\nXBox: xb\r\nPS2: "
                                "ps\r\nGCN: gc\r\nGames: MHF, PSO"));
        // Showing the profile is followed by a request for the picture of the window's QTag.
        QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_AVATAR;bob;"});
    } else {
        QVERIFY(room.window().InfoStaticText->text().startsWith(u"Retreiving"));
        QCOMPARE(room.fixture.sent(), QByteArrayList{});
    }
}

// With a cached picture it is shown at once, and neither profile answer asks for the picture: only
// the two profile requests, from the action and from the button, go out.
void TestProfiles::asksForThePictureOnlyWithoutACachedOne()
{
    ProfileRoom room;
    const QByteArray jpeg = TestJpeg(30);
    room.cache(QStringLiteral("a/b"), jpeg);
    room.selections.user = QStringLiteral("a/b");
    room.fixture.actions.execute(ActionId::UserInfo);
    QVERIFY(room.profiles.PictureShown());
    QCOMPARE(room.shownPicture().size(), QSize(30, 30));
    room.fixture.receive(userProfile("a/b"));
    room.window().refreshButton->click(); // Refrash
    room.fixture.receive(userProfile("a/b"));
    QCOMPARE(room.fixture.sent(),
             (QByteArrayList{"ZOL_CLIENT_GET_PROFILE;a/b;", "ZOL_CLIENT_GET_PROFILE;a/b;"}));
}

// For the vector owner the cached picture is not shown and a new one is asked for, and the
// download then overwrites the cache file.
void TestProfiles::downloadsAgainForTheVectorOwner()
{
    ProfileRoom room;
    room.cache(QStringLiteral("mika"), TestJpeg(30));
    room.selections.subVector = QStringLiteral("mika");
    room.fixture.actions.execute(ActionId::VectorOwnerInfo);
    QVERIFY(!room.profiles.PictureShown());
    room.fixture.receive(userProfile("mika"));
    QCOMPARE(room.fixture.sent(),
             (QByteArrayList{"ZOL_CLIENT_GET_PROFILE;mika;", "ZOL_CLIENT_AVATAR;mika;"}));

    room.server.respondWith({.body = TestJpeg(40)});
    // The AVATAR answer carries the address to fetch, followed by a separator.
    room.fixture.receive("ZOL_CLIENT_AVATAR;mika;" + room.server.url().toEncoded() + ";");
    QTRY_COMPARE(room.shownPicture().size(), QSize(40, 40));
    QCOMPARE(QImage(room.cacheFile(QStringLiteral("mika"))).size(), QSize(40, 40)); // replaced
}

void TestProfiles::cachesAndShowsAJpeg()
{
    ProfileRoom room;
    const QByteArray jpeg = TestJpeg(36);
    room.server.respondWith({.body = jpeg});
    room.profiles.OpenProfile(QStringLiteral("bob"), true);
    room.fixture.receive("ZOL_CLIENT_AVATAR;bob;" + room.server.url().toEncoded() + ";");
    QTRY_COMPARE(room.shownPicture().size(), QSize(36, 36));
    QFile cached(room.cacheFile(QStringLiteral("bob")));
    QVERIFY(cached.open(QIODevice::ReadOnly));
    // The cache holds the exact bytes received, not a re-encoding.
    QCOMPARE(cached.readAll(), jpeg);
    const QByteArray request = room.server.requests.value(0);
    QVERIFY(request.startsWith("GET /avatar.jpg HTTP/1.1\r\n"));
    QVERIFY(request.contains("\r\nAccept: text/html, */*\r\n"));
    QVERIFY(request.contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"));
}

void TestProfiles::refusesOtherContentTypes_data()
{
    QTest::addColumn<QByteArray>("contentType");

    // Only a header of exactly "image/jpeg" is accepted: parameters, capitals, other types and a
    // missing header are all refused.
    QTest::newRow("with a character set") << QByteArray("image/jpeg; charset=binary");
    QTest::newRow("in capitals") << QByteArray("IMAGE/JPEG");
    QTest::newRow("a png") << QByteArray("image/png");
    QTest::newRow("none") << QByteArray();
}

void TestProfiles::refusesOtherContentTypes()
{
    QFETCH(QByteArray, contentType);

    ProfileRoom room;
    room.server.respondWith({.contentType = contentType, .body = TestJpeg(36)});
    room.profiles.OpenProfile(QStringLiteral("bob"), true);
    const QImage before = room.shownPicture();
    room.fixture.receive("ZOL_CLIENT_AVATAR;bob;" + room.server.url().toEncoded() + ";");
    // Waits for the download to end before checking that nothing was shown or cached.
    QTRY_VERIFY(!room.profiles.download().isRunning());
    QCOMPARE(room.shownPicture(), before);
    QVERIFY(!QFile::exists(room.cacheFile(QStringLiteral("bob"))));
}

void TestProfiles::fetchesOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("file") << "file:///etc/hostname";
    QTest::newRow("data") << "data:image/jpeg;base64,AAAA";
    QTest::newRow("qrc") << "qrc:/avatar.jpg";
    QTest::newRow("ftp") << "ftp://127.0.0.1/avatar.jpg";
    QTest::newRow("no scheme") << "/etc/hostname";
}

void TestProfiles::fetchesOnlyWebAddresses()
{
    QFETCH(QString, address);

    ProfileRoom room;
    room.profiles.OpenProfile(QStringLiteral("bob"), true);
    room.fixture.receive("ZOL_CLIENT_AVATAR;bob;" + address.toUtf8() + ";");
    // Non-web schemes are refused before any transfer starts, so nothing is running right after
    // the message.
    QVERIFY(!room.profiles.download().isRunning());
    QTest::qWait(50); // shows that nothing is written later either
    QVERIFY(!QFile::exists(room.cacheFile(QStringLiteral("bob"))));

    // Nor is a web address allowed to redirect there.
    room.server.respondWith({.status = 302, .location = address.toUtf8()});
    room.fixture.receive("ZOL_CLIENT_AVATAR;bob;" + room.server.url().toEncoded() + ";");
    QTRY_VERIFY(!room.profiles.download().isRunning());
    QVERIFY(!QFile::exists(room.cacheFile(QStringLiteral("bob"))));
}

void TestProfiles::cutsOffAStallingServer()
{
    HttpStub server;
    server.respondWith({.body = TestJpeg(64), .trickle = true});
    int completions = 0;
    // The download takes ownership through the unique_ptr, and the raw pointer lets the test drive
    // it; 400 ms never runs out by itself here.
    auto *deadline = new HandWorkedDeadline;
    AvatarDownload download(
        [&](const QString &, const QByteArray &, const QByteArray &) { ++completions; },
        {.deadlineMs = 400}, nullptr, std::unique_ptr<TransferDeadline>(deadline));
    QVERIFY(download.start(QStringLiteral("bob"), server.url()));
    QCOMPARE(deadline->started, QList<int>{400});
    // Bytes keep coming, and the window goes on meanwhile (this loop is its event loop): the
    // deadline is for the whole transfer, not put off by each byte.
    QTRY_VERIFY(server.trickled >= 3);
    QVERIFY(download.isRunning());
    QCOMPARE(deadline->started, QList<int>{400});
    // Expiry stops the transfer with no completion, however many bytes have arrived.
    Q_EMIT deadline->expired();
    QVERIFY(!download.isRunning());
    QCOMPARE(completions, 0);
}

void TestProfiles::refusesAnOversizedBody_data()
{
    QTest::addColumn<bool>("announced");

    QTest::newRow("by its Content-Length") << true;
    QTest::newRow("by counting") << false;
}

// A 300 KiB body against a 100 KiB cap: one row announces its length, the other sends a false one,
// so only counting can catch it.
void TestProfiles::refusesAnOversizedBody()
{
    QFETCH(bool, announced);

    HttpStub server;
    server.respondWith({.body = QByteArray(300 * 1024, 'x'), .lieAboutLength = !announced});
    int completions = 0;
    AvatarDownload download(
        [&](const QString &, const QByteArray &, const QByteArray &) { ++completions; },
        {.maxBodyBytes = 100 * 1024});
    QVERIFY(download.start(QStringLiteral("bob"), server.url()));
    QTRY_VERIFY(!download.isRunning());
    QTest::qWait(50); // shows that no completion comes late
    QCOMPARE(completions, 0);
}

void TestProfiles::stopsAFloodAtItsCap()
{
    FloodingServer server;
    int completions = 0;
    constexpr qint64 cap = 100 * 1024;
    AvatarDownload download(
        [&](const QString &, const QByteArray &, const QByteArray &) { ++completions; },
        {.maxBodyBytes = cap});
    QVERIFY(download.start(QStringLiteral("bob"), server.url()));
    // The window is busy meanwhile: only the network's own thread runs.
    QTRY_VERIFY(server.written() > 0);
    // Blocks the test thread's event loop for 500 ms, so the cap must hold without slots on this
    // thread running.
    QThread::msleep(500);
    QTRY_VERIFY(!download.isRunning());
    QTest::qWait(100);
    QCOMPARE(completions, 0);
    // What the kernel's buffers hold between the two ends comes on top of the cap and the
    // read-ahead, a few megabytes at most.
    QVERIFY2(server.written() < 32 * 1024 * 1024, qPrintable(QString::number(server.written())));
}

void TestProfiles::dropsAPictureForAQTagTheWindowLeft()
{
    ProfileRoom room;
    room.server.respondWith({.body = TestJpeg(36), .trickle = true});
    room.profiles.OpenProfile(QStringLiteral("bob"), true);
    room.fixture.receive("ZOL_CLIENT_AVATAR;bob;" + room.server.url().toEncoded() + ";");
    QVERIFY(room.profiles.download().isRunning());
    // Opening another QTag cancels bob's download, so neither picture is written and the window
    // shows amy.
    room.profiles.OpenProfile(QStringLiteral("amy"), true);
    QVERIFY(!room.profiles.download().isRunning());
    QTest::qWait(300); // shows that neither picture is written later
    QVERIFY(!QFile::exists(room.cacheFile(QStringLiteral("amy"))));
    QVERIFY(!QFile::exists(room.cacheFile(QStringLiteral("bob"))));
    QCOMPARE(room.window().QTagLabel->text(), QStringLiteral("amy"));
}

void TestProfiles::writesNothingWithoutADataFolder()
{
    // An explicit empty path means there is no data folder, unlike the default.
    ProfileRoom room{QString()};
    room.server.respondWith({.body = TestJpeg(36)});
    room.profiles.OpenProfile(QStringLiteral("bob"), true);
    room.fixture.receive("ZOL_CLIENT_AVATAR;bob;" + room.server.url().toEncoded() + ";");
    QTRY_COMPARE(room.shownPicture().size(), QSize(36, 36)); // shown all the same
    // Checks that no cache folder was made at the filesystem root.
    QVERIFY(!QDir(QStringLiteral("/AvaterCashe")).exists());
    QCOMPARE(room.fixture.errors.errors, QStringList{});
}

void TestProfiles::fetchesADamagedCachedPictureAgain_data()
{
    QTest::addColumn<QByteArray>("cached");
    QTest::newRow("no picture") << QByteArray("not a picture");
    QTest::newRow("a JPEG cut short") << TestJpeg(30).left(40);
    // An empty file counts as damaged as well.
    QTest::newRow("empty") << QByteArray("");
}

void TestProfiles::fetchesADamagedCachedPictureAgain()
{
    QFETCH(QByteArray, cached);
    ProfileRoom room;
    room.cache(QStringLiteral("bob"), cached);
    room.selections.user = QStringLiteral("bob");
    // Opening drops the damaged file without an error box and shows no picture, so the answer that
    // follows asks for a new one.
    room.fixture.actions.execute(ActionId::UserInfo);
    // The profile shows, without a box, and the damaged picture is gone.
    QCOMPARE(room.fixture.errors.errors, QStringList{});
    QVERIFY(room.window().isVisible());
    QVERIFY(!room.profiles.PictureShown());
    QVERIFY(!QFile::exists(room.cacheFile(QStringLiteral("bob"))));

    room.fixture.receive(userProfile("bob"));
    QCOMPARE(room.fixture.sent(),
             (QByteArrayList{"ZOL_CLIENT_GET_PROFILE;bob;", "ZOL_CLIENT_AVATAR;bob;"}));
    room.server.respondWith({.body = TestJpeg(40)});
    room.fixture.receive("ZOL_CLIENT_AVATAR;bob;" + room.server.url().toEncoded() + ";");
    QTRY_COMPARE(room.shownPicture().size(), QSize(40, 40));
    QCOMPARE(QImage(room.cacheFile(QStringLiteral("bob"))).size(), QSize(40, 40));
}

void TestProfiles::findsAUserByTheTypedQTag()
{
    ProfileRoom room;
    // With no row selected, the action opens the find dialog instead.
    room.fixture.actions.execute(ActionId::UserInfo); // no row selected
    TFindUserInfoForm &dialog = room.profiles.findUserForm();
    QVERIFY(dialog.isVisible());
    // Found by its name, as accessibility tools find it: the button says what it does.
    auto *showButton = dialog.findChild<QPushButton *>(QStringLiteral("ShowUserInfoBitBtn"));
    QCOMPARE(showButton, dialog.showUserInfoButton);
    // The dialog has no button of that name, so the test cannot find the wrong one.
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("AddContactBitBtn")));
    showButton->click();
    // An empty QTag is still sent, as an empty field, and the dialog hides.
    QCOMPARE(room.fixture.sent(), QByteArrayList{"ZOL_CLIENT_GET_PROFILE;;"});
    QVERIFY(!dialog.isVisible());
    dialog.QTagEdit->setText(QStringLiteral("bo"));
    dialog.showUserInfoButton->click();
    // The profile must match the typed QTag exactly, so "bob" is not shown for "bo", and the
    // dialog keeps the text.
    room.fixture.receive(userProfile("bob")); // not what was typed: not shown
    QVERIFY(room.window().InfoStaticText->text().startsWith(u"Retreiving"));
    QCOMPARE(dialog.QTagEdit->text(), QStringLiteral("bo"));
}

QTEST_MAIN(TestProfiles)
#include "tst_profiles.moc"
