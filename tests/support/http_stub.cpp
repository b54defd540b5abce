/*
 * Serves one configurable HTTP response on loopback for tests. Each accepted socket gathers bytes
 * in a dynamic property until the blank line that ends a request head. It then records that head
 * once and answers with the current response. Later reads on the same socket are ignored.
 */
#include "http_stub.h"

#include <QBuffer>
#include <QImage>
#include <QTcpSocket>
#include <QTimer>

HttpStub::HttpStub()
{
    m_server.listen(QHostAddress(QHostAddress::LocalHost), 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Parented to the stub, so sockets live as long as it does.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                if (socket->property("answered").toBool())
                    return;
                // A head can arrive over several reads, so earlier bytes are kept in the property
                // and joined with the new ones.
                QByteArray head = socket->property("head").toByteArray() + socket->readAll();
                socket->setProperty("head", head);
                if (!head.contains("\r\n\r\n"))
                    return;
                socket->setProperty("answered", true);
                requests.append(head);
                answer(socket);
            });
        }
    });
}

QUrl HttpStub::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

void HttpStub::answer(QTcpSocket *socket)
{
    // Read when the request arrives, so respondWith takes effect for any request not yet answered.
    const Response &response = m_response;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Status\r\n";
    // Only a null contentType drops the header; an empty, non-null one still sends it blank.
    if (!response.contentType.isNull())
        head += "Content-Type: " + response.contentType + "\r\n";
    if (!response.location.isEmpty())
        head += "Location: " + response.location + "\r\n";
    if (!response.lieAboutLength)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    // Without trickle the whole body goes at once and the socket is closed after it.
    if (!response.trickle) {
        socket->write(response.body);
        socket->disconnectFromHost();
        return;
    }
    auto *timer = new QTimer(socket);
    // Shared so that every run of the timer's lambda advances the same count.
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [this, socket, body = response.body, sent] {
        if (*sent < body.size()) {
            // One byte per 100 ms tick: a 24-byte body takes 24 ticks, 2.4 s. The timer is
            // parented to the socket and goes with it.
            socket->write(body.mid((*sent)++, 1));
            ++trickled;
        }
    });
    timer->start(100);
}

QByteArray TestJpeg(int size, QColor colour)
{
    // Fills a size-by-size square with one colour and encodes it as JPEG into memory.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}
