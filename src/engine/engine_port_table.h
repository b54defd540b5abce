#pragma once

#include <QByteArray>
#include <QList>

#include <optional>

// The sockets on this machine bound on a UDP port, read from the kernel's socket tables
// (/proc/net/udp and udp6): looking costs the engine no datagram. Each socket is known by its
// inode, so an engine started again on the same port is told from the one that died. Any local
// address counts, so that an engine bound to all interfaces is not taken for a dead one.
QList<quint64> SocketsBoundInTable(const QByteArray &table, quint16 port);
// Empty when no table can be read: then nobody can tell, and the engine is not given up.
std::optional<QList<quint64>> UdpSocketsBoundOn(quint16 port);
