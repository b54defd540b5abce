/*
 * Splits a datagram into separator-terminated fields by moving the reader's position past each
 * one, and swaps the separator with its escape byte so that a field can carry the separator.
 */
#include "field_reader.h"

QByteArrayView NextRawField(FieldReader &reader)
{
    const qint32 size = qint32(reader.datagram.size());
    const qint32 start = reader.position;
    if (start < 0 || start >= size)
        return {};
    const char *bytes = reader.datagram.constData();
    qint32 end = start;
    while (end < size && bytes[end] != kFieldSeparator)
        ++end;
    // Past the last field, when no separator follows it, the position becomes size + 1, which the
    // start >= size test then treats as the end.
    reader.position = end + 1;
    return QByteArrayView(bytes + start, end - start);
}

QByteArray NextField(FieldReader &reader)
{
    const qint32 start = reader.position;
    const QByteArrayView field = NextRawField(reader);
    // An empty field, as between two separators, returns empty just as the end does, though the
    // position has still moved past it.
    if (field.isEmpty())
        return {};
    return SwapFieldSeparator(reader.datagram.mid(start, field.size()));
}

QByteArray SwapFieldSeparator(QByteArray text)
{
    if (!text.contains(kFieldSeparator) && !text.contains(kEscapedFieldSeparator))
        return text;
    for (char &byte : text) {
        if (byte == kFieldSeparator)
            byte = kEscapedFieldSeparator;
        else if (byte == kEscapedFieldSeparator)
            byte = kFieldSeparator;
    }
    return text;
}

QString SwapFieldSeparator(QString text)
{
    const QChar separator(kFieldSeparator);
    const QChar escaped(kEscapedFieldSeparator);
    if (!text.contains(separator) && !text.contains(escaped))
        return text;
    for (QChar &ch : text) {
        if (ch == separator)
            ch = escaped;
        else if (ch == escaped)
            ch = separator;
    }
    return text;
}
