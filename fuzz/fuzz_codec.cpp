// The wire's text alone: the field reader, the classifier, the code page conversion, the command
// catalogue and the split helpers. What decodes must encode back to the same bytes; the field
// escape is its own inverse; every command has its fixed fields whatever its arguments hold, and
// they read back as they were given; a split puts the text back together.

#include "commands.h"
#include "field_reader.h"
#include "message_kind.h"
#include "split_text.h"
#include "wire_text.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads a built command back: its name, then each argument in turn, and nothing after them.
class CommandReader {
public:
    CommandReader(const QByteArray &command, const char *name)
        : m_reader{command, 0}
    {
        require(command.endsWith(';'));
        require(NextField(m_reader) == QByteArray(kMessagePrefix) + name);
    }
    ~CommandReader() { require(m_reader.position == m_reader.datagram.size()); }

    CommandReader &ansi(const QString &argument)
    {
        require(NextAnsiField(m_reader) == argument);
        return *this;
    }
    CommandReader &utf8(const QString &argument)
    {
        require(NextUtf8Field(m_reader) == argument);
        return *this;
    }
    CommandReader &number(int argument)
    {
        require(NextField(m_reader) == QByteArray::number(argument));
        return *this;
    }

private:
    FieldReader m_reader;
};

// The arguments come from the decoded fields, so any text the wire can carry goes back out: an
// ANSI argument as DecodeAnsi gives it, a UTF-8 one as DecodeUtf8 gives it.
void buildEveryCommand(const QStringList &ansi, const QStringList &utf8, int number)
{
    const auto at = [](const QStringList &texts, int i) {
        return texts.isEmpty() ? QString() : texts.at(i % texts.size());
    };
    const QString a = at(ansi, 0), b = at(ansi, 1), c = at(ansi, 2);
    const QString text = at(utf8, 0);

    CommandReader(Command::Discover(), "DISCOVER");
    CommandReader(Command::Attach(), "ATTACH");
    CommandReader(Command::TakeOver(), "TAKEOVER");
    CommandReader(Command::Detach(), "DETACH");
    CommandReader(Command::Caps(), "CAPS").ansi(QStringLiteral("03"));
    CommandReader(Command::GetState(), "GETSTATE");
    CommandReader(Command::GetMetrics(), "GET_METRICS");
    CommandReader(Command::Login(a, b), "LOGIN").ansi(a).ansi(b);
    CommandReader(Command::ChatMode(a), "CHATMODE").ansi(a);
    CommandReader(Command::GetVectors(a), "GET_VECTORS").ansi(a);
    CommandReader(Command::Vector(a, b), "VECTOR").ansi(a).ansi(b);
    CommandReader(Command::CreateVector(number, text, a), "CREATE_VECTOR")
        .number(number)
        .utf8(text)
        .ansi(a);
    CommandReader(Command::ArenaStatus(number, ~number), "ARENA_STATUS")
        .number(number)
        .number(~number);
    CommandReader(Command::ArenaKick(a), "ARENA_KICK").ansi(a);
    CommandReader(Command::ArenaBan(a), "ARENA_BAN").ansi(a);
    CommandReader(Command::ArenaBreakStream(a), "ARENA_BREAK_STREAM").ansi(a);
    CommandReader(Command::Chat(text), "CHAT").utf8(text);
    CommandReader(Command::Pm(a, text), "PM").ansi(a).utf8(text);
    CommandReader(Command::ArenaPm(a, text), "ARENA_PM").ansi(a).utf8(text);
    CommandReader(Command::Invite(a, b, c), "INVITE").ansi(a).ansi(b).ansi(c);
    CommandReader(Command::AddContact(a), "ADD_CONTACT").ansi(a);
    CommandReader(Command::RemoveContact(a), "REMOVE_CONTACT").ansi(a);
    CommandReader(Command::GetProfile(a), "GET_PROFILE").ansi(a);
    CommandReader(Command::Avatar(a), "AVATAR").ansi(a);
}

void splitEveryWay(const QString &text, const QString &separator)
{
    const SplitText first = SplitFirst(text, separator);
    const SplitText last = SplitLast(text, separator);
    if (!text.contains(separator)) {
        require(first == SplitText{text, QString()});
        require(last == SplitText{QString(), text});
    } else {
        require(first.first + separator + first.second == text);
        require(last.first + separator + last.second == text);
        if (!separator.isEmpty()) {
            require(!first.first.contains(separator));
            require(!last.second.contains(separator));
        }
    }
    const SplitText decoded = SplitFirstDecoded(text, separator);
    require(decoded.first == SwapFieldSeparator(first.first));
    require(decoded.second == first.second);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray datagram(reinterpret_cast<const char *>(data), qsizetype(size));
    FieldReader reader{datagram, 0};
    ClassifyMessage(NextField(reader));
    QStringList ansi;
    QStringList utf8;
    quint32 mixed = 0;
    for (int field = 0; field < 64 && reader.position <= datagram.size(); ++field) {
        const QByteArray bytes = NextField(reader);
        require(SwapFieldSeparator(SwapFieldSeparator(bytes)) == bytes);
        // Any bytes decode, and go back exactly as they came.
        const QString text = DecodeAnsi(bytes);
        require(EncodeAnsi(text) == bytes);
        CaseFoldedAnsi(text);
        ansi.append(text);
        utf8.append(DecodeUtf8(bytes));
        mixed = mixed * 31 + quint32(qHash(bytes));
    }
    buildEveryCommand(ansi, utf8, int(mixed));
    for (qsizetype i = 0; i + 1 < ansi.size(); ++i)
        splitEveryWay(ansi.at(i), ansi.at(i + 1));
    if (!ansi.isEmpty()) {
        splitEveryWay(ansi.first(), QStringLiteral("/"));
        splitEveryWay(ansi.first(), QString());
    }
    return 0;
}
