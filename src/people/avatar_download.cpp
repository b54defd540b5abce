/*
 * Fetches one avatar over HTTP or HTTPS and hands its Content-Type and body to a completion
 * callback together with the QTag it was started for. start() first ends any running transfer,
 * checks the address, sends the request and arms the deadline. The network signals then drive
 * received(), finished() and the header check. abort() is the one way out for a timeout, an
 * oversized body, a refused redirect, a newer start or destruction, and it disconnects the reply
 * so that no completion follows. m_reply and m_body are shared by all these paths, and m_reply is
 * null whenever nothing runs.
 */
#include "avatar_download.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

class TimerDeadline final : public TransferDeadline {
public:
    TimerDeadline()
    {
        // One expiry per start(): start() re-arms the timer and stop() disarms it, so a late
        // timeout cannot abort the next transfer.
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &TransferDeadline::expired);
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

// With no deadline given, a QTimer-backed one is built; tests pass their own to fire expired() by
// hand.
AvatarDownload::AvatarDownload(Completion completion, Limits limits, QObject *parent,
                               std::unique_ptr<TransferDeadline> deadline)
    : QObject(parent)
    , m_completion(std::move(completion))
    , m_limits(limits)
    , m_network(new QNetworkAccessManager(this))
    , m_deadline(deadline ? deadline.release() : new TimerDeadline)
{
    // The released or new deadline has no owner until here; parenting it to this object makes it
    // die with the download.
    m_deadline->setParent(this);
    m_network->setProxy(QNetworkProxy::NoProxy);
    m_network->setCookieJar(new QNetworkCookieJar(m_network)); // cookies kept for the run
    // A deadline that runs out ends the transfer the same way any other abort does, so no
    // completion is called.
    connect(m_deadline, &TransferDeadline::expired, this, &AvatarDownload::abort);
}

AvatarDownload::~AvatarDownload()
{
    // Aborting here disconnects and aborts the reply before the members it would call into are
    // gone.
    abort();
}

bool AvatarDownload::isFetchable(const QUrl &address)
{
    const QString scheme = address.scheme();
    // A URL with no host, such as a bare path or a file URL, is refused whatever its scheme.
    return address.isValid() && !address.host().isEmpty() &&
           (scheme == u"http" || scheme == u"https");
}

bool AvatarDownload::allowed(const QUrl &address) const
{
    // QHostAddress parses only a literal address, so with loopbackOnly set, a host name such as a
    // DNS name is refused without being looked up.
    return isFetchable(address) &&
           (!m_limits.loopbackOnly || QHostAddress(address.host()).isLoopback());
}

bool AvatarDownload::start(const QString &qtag, const QUrl &address)
{
    // Any earlier download is ended first, even when the new address is refused, so a refused
    // start still cancels the old one.
    abort();
    if (!allowed(address))
        return false;
    QNetworkRequest request(address);
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    // Asks for the body uncompressed, so the byte cap counts what the completion will actually
    // receive.
    request.setRawHeader("Accept-Encoding", "identity");
    // With this policy, each redirect waits for redirectAllowed(); the lambda below grants or
    // refuses it. Going past maxRedirects ends the reply with an error, and finished() then
    // reports nothing.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    // The QTag is stored now and handed to the completion later, so a reply always reports under
    // the tag of the start() that made it.
    m_qtag = qtag;
    m_body.clear();
    QNetworkReply *reply = m_network->get(request);
    // The network thread reads no further than this ahead of the window thread: a server that
    // sends faster than the window takes the bytes cannot fill the memory past the cap.
    reply->setReadBufferSize(kReadAhead);
    m_reply = reply;
    connect(reply, &QNetworkReply::redirected, reply, [this, reply](const QUrl &next) {
        // Only to another http or https address: never to a file on this machine.
        if (allowed(next))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    // A declared Content-Length above the cap ends the transfer before any body arrives. Without
    // that header, only received() enforces the cap.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > m_limits.maxBodyBytes)
            abort();
    });
    connect(reply, &QIODevice::readyRead, this, &AvatarDownload::received);
    connect(reply, &QNetworkReply::finished, this, &AvatarDownload::finished);
    m_deadline->start(m_limits.deadlineMs);
    return true;
}

void AvatarDownload::received()
{
    // Signals already queued after an abort find m_reply null and do nothing.
    if (!m_reply)
        return;
    // One byte past the cap tells that the body is too large.
    m_body += m_reply->read(m_limits.maxBodyBytes + 1 - m_body.size());
    if (m_body.size() > m_limits.maxBodyBytes)
        abort();
}

void AvatarDownload::abort()
{
    m_deadline->stop();
    if (QNetworkReply *reply = m_reply) {
        // m_reply is cleared before reply->abort(), because abort can emit finished() at once;
        // finished() then sees null and returns.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
}

void AvatarDownload::finished()
{
    // Reached only for a reply that is still current; aborted replies were disconnected from this
    // object.
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_deadline->stop();
    m_reply = nullptr;
    // Deletion is deferred to the event loop, so the reply can still be read below.
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        m_body.clear();
        return;
    }
    // Picks up the bytes that came after the last readyRead. The cap is checked again, so a body
    // over it is dropped.
    m_body += reply->readAll();
    if (m_body.size() > m_limits.maxBodyBytes) {
        m_body.clear();
        return;
    }
    const QByteArray contentType = reply->rawHeader("Content-Type");
    // m_body is emptied before the callback, so a completion that calls start() again begins from
    // an empty buffer.
    const QByteArray body = std::exchange(m_body, {});
    m_completion(m_qtag, contentType, body);
}
