#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QTimer;

// When a transfer's time is up: a timer in the program, a hand-worked one in tests.
class TransferDeadline : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;

signals:
    void expired();
};

// One avatar download at a time, bound to the QTag it was asked for. Only http and https are
// fetched (redirects too, at most a few), the whole transfer has a deadline, and the body a
// cap: none of them can hold the window up or make the program read a local file. A newer
// request aborts the older one; an aborted or failed download reports nothing.
class AvatarDownload : public QObject {
    Q_OBJECT

public:
    // Bytes the network reads ahead of the window at most.
    static constexpr qint64 kReadAhead = 64 * 1024;

    struct Limits {
        int deadlineMs = 15000;
        qint64 maxBodyBytes = 4 * 1024 * 1024;
        int maxRedirects = 3;
        // Only addresses written as a loopback address: for the fuzzers, which must neither
        // look up a name nor reach another host.
        bool loopbackOnly = false;
    };
    // qtag, the Content-Type header's raw value, and the body, once a download is complete.
    using Completion = std::function<void(const QString &qtag, const QByteArray &contentType,
                                          const QByteArray &body)>;

    AvatarDownload(Completion completion, Limits limits, QObject *parent = nullptr,
                   std::unique_ptr<TransferDeadline> deadline = {});
    ~AvatarDownload() override;

    // False when the address is not one to fetch (not http or https): nothing happens then.
    bool start(const QString &qtag, const QUrl &address);
    void abort();
    bool isRunning() const { return m_reply != nullptr; }
    void setLimits(const Limits &limits) { m_limits = limits; }

    static bool isFetchable(const QUrl &address);

private:
    bool allowed(const QUrl &address) const;
    void received();
    void finished();

    Completion m_completion;
    Limits m_limits;
    QNetworkAccessManager *m_network;
    TransferDeadline *m_deadline;
    QPointer<QNetworkReply> m_reply;
    QString m_qtag;
    QByteArray m_body;
};
