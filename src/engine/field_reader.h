#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <stdexcept>

// Fields end at the separator; a separator inside a field travels as the escape byte.
inline constexpr char kFieldSeparator = ';';
inline constexpr char kEscapedFieldSeparator = '\x02';

// A cursor over one received datagram. Copying it is cheap (the bytes are shared), so each
// handler gets its own copy positioned just after the message name.
struct FieldReader {
    QByteArray datagram;
    qint32 position = 0;
};

// Thrown by a handler that meets a field it cannot use; it ends the handling of that datagram.
class MalformedField : public std::runtime_error {
public:
    explicit MalformedField(const char *what)
        : std::runtime_error(what)
    {}
};

// The next ';'-terminated field with the separator escape undone. Past the end it is empty.
QByteArray NextField(FieldReader &reader);
// The same field as it stands in the datagram, escape and all, without a copy; valid while the
// reader's datagram is.
QByteArrayView NextRawField(FieldReader &reader);

// ';' and the byte 0x02 trade places; applying it twice gives the text back.
QByteArray SwapFieldSeparator(QByteArray text);
QString SwapFieldSeparator(QString text);
