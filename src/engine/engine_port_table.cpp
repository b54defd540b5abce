/*
 * Reads the kernel's UDP socket tables as text and collects the inodes of sockets whose local port
 * matches. readTable pulls in a whole /proc file, SocketsBoundInTable parses one table, and
 * UdpSocketsBoundOn joins the IPv4 and IPv6 tables.
 */
#include "engine_port_table.h"

#include <QFile>

namespace {

std::optional<QByteArray> readTable(const char *path)
{
    // Not QFile::readAll: a file of /proc tells its size as 0.
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    QByteArray table;
    char chunk[16384];
    // Only a read of 0 bytes ends the file; a read error drops whatever was gathered.
    for (;;) {
        const qint64 read = file.read(chunk, sizeof chunk);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            return table;
        table.append(chunk, qsizetype(read));
    }
}

} // namespace

QList<quint64> SocketsBoundInTable(const QByteArray &table, quint16 port)
{
    // "  sl  local_address rem_address ..." then a socket a line, its inode in the tenth column:
    // "0: 0100007F:86DA 00000000:0000 07 00000000:00000000 00:00000000 00000000 0 0 4242 ...".
    constexpr qsizetype kInodeColumn = 9;
    QList<quint64> sockets;
    for (const QByteArray &line : table.split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        // The header's first column is "sl" with no colon, so it is skipped, and so is a blank
        // line, which has one column.
        if (columns.size() <= kInodeColumn || !columns.at(0).endsWith(':'))
            continue;
        const QByteArray &local = columns.at(1);
        const qsizetype colon = local.lastIndexOf(':');
        if (colon < 0)
            continue;
        bool portRead = false;
        bool inodeRead = false;
        // The port follows the last colon and is written in hexadecimal, hence base 16.
        const uint localPort = local.mid(colon + 1).toUInt(&portRead, 16);
        const quint64 inode = columns.at(kInodeColumn).toULongLong(&inodeRead);
        if (portRead && inodeRead && localPort == port)
            sockets.append(inode);
    }
    return sockets;
}

std::optional<QList<quint64>> UdpSocketsBoundOn(quint16 port)
{
    bool anyRead = false;
    QList<quint64> sockets;
    for (const char *path : {"/proc/net/udp", "/proc/net/udp6"}) {
        const std::optional<QByteArray> table = readTable(path);
        if (!table)
            continue;
        anyRead = true;
        sockets += SocketsBoundInTable(*table, port);
    }
    // One readable table, even an empty one, gives a list; only when both fail is the answer
    // unknown.
    if (!anyRead)
        return std::nullopt;
    return sockets;
}
