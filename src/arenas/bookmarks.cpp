/*
 * Builds the bookmark menu from a Bookmarks.txt file. bookmarksFile takes the first listed folder
 * that holds the file as a regular file, ReadBookmarkEntries reads a bounded number of bytes from
 * it, and ParseBookmarkEntries turns them into lines. RefreshBookmarks then replaces everything
 * after the fixed menu items with one action per entry. Each action keeps its entry's index into
 * m_entries, so the entries and actions must be rebuilt together.
 */
#include "bookmarks.h"

#include "action_table.h"
#include "error_guard.h"
#include "room_interfaces.h"
#include "wire_text.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFileName = QStringLiteral("Bookmarks.txt");
const QString kSeparator = QStringLiteral("-");
constexpr int kFixedItems = 2; // the refresh action and a separator

// Strict UTF-8 with a leading BOM dropped; any invalid byte sends the whole content through
// DecodeAnsi instead.
QString decode(const QByteArray &contents)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(contents);
    return utf8.hasError() ? DecodeAnsi(contents) : text;
}

} // namespace

// Lines are split on '\n' with a trailing '\r' removed. Lines starting with '#' are skipped and do
// not count toward kMaxBookmarkEntries, while empty lines are kept as entries. "a\n" gives only
// ["a"], because start becomes 2, which equals the size.
QStringList ParseBookmarkEntries(const QByteArray &contents)
{
    const QString text =
        decode(contents.first(std::min<qsizetype>(contents.size(), kMaxBookmarkFileBytes)));
    QStringList entries;
    qsizetype start = 0;
    while (start < text.size() && entries.size() < kMaxBookmarkEntries) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        QString line = text.mid(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (!line.startsWith(u'#'))
            entries.append(line);
        start = end + 1;
    }
    return entries;
}

QStringList ReadBookmarkEntries(const QString &path)
{
    // Opened without waiting, then looked at: a FIFO or a device there would hold the start
    // before any window, and counts as no file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return {};
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    QByteArray contents;
    char chunk[64 * 1024];
    // Reads in 64 KiB chunks and can pass the limit by up to one chunk; ParseBookmarkEntries cuts
    // the content back to the limit.
    while (contents.size() < kMaxBookmarkFileBytes) {
        const qint64 read = file.read(chunk, sizeof chunk);
        if (read <= 0) // the end, or a failure on the way: what was read so far stands
            break;
        contents.append(chunk, qsizetype(read));
    }
    return ParseBookmarkEntries(contents);
}

// For "Home\t/a/b" the caption is "Home" and the path is "/a/b"; an entry without a tab serves
// whole as both.
QString BookmarkCaption(const QString &entry)
{
    const qsizetype tab = entry.indexOf(u'\t');
    return tab < 0 ? entry : entry.left(tab);
}

QString BookmarkPath(const QString &entry)
{
    const qsizetype tab = entry.indexOf(u'\t');
    return tab < 0 ? entry : entry.mid(tab + 1);
}

Bookmarks::Bookmarks(const Collaborators &with, QObject *parent)
    : QObject(parent)
    , m_with(with)
{}

Bookmarks::~Bookmarks() = default;

void Bookmarks::bindActions(ActionTable &actions)
{
    actions.setHandler(ActionId::RefreshBookmarks, [this] { RefreshBookmarks(); });
}

QString Bookmarks::bookmarksFile() const
{
    for (const QString &folder : m_with.folders) {
        const QString path = folder + u'/' + kFileName;
        // Only a regular file counts; the reading checks again what it opened.
        if (!folder.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void Bookmarks::RefreshBookmarks()
{
    QMenu *menu = m_with.bookmarkMenu;
    const QList<QAction *> items = menu->actions();
    // Works from the end down to kFixedItems, so the indexes still to be visited stay valid.
    // Separators the menu owns are deleted here, and bookmark actions are freed when m_actions is
    // cleared.
    for (qsizetype i = items.size() - 1; i >= kFixedItems; --i) {
        menu->removeAction(items[i]);
        if (items[i]->isSeparator() && items[i]->parent() == menu)
            delete items[i];
    }
    m_actions.clear();
    m_entries.clear();

    const QString path = bookmarksFile();
    if (!path.isEmpty())
        m_entries = ReadBookmarkEntries(path);
    // A "-" line becomes a separator with no action, but it still uses up its index, so i keeps
    // matching m_entries in both the object name and the handler.
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i] == kSeparator) {
            menu->addSeparator();
            continue;
        }
        auto action = std::make_unique<QAction>(BookmarkCaption(m_entries[i]));
        action->setObjectName(QStringLiteral("BookmarkAction%1").arg(i));
        connect(action.get(), &QAction::triggered, this,
                m_with.guard->slot([this, i] { BookmarkActionExecute(i); }));
        menu->addAction(action.get());
        m_actions.push_back(std::move(action));
    }
}

// An index outside m_entries gives an empty path.
void Bookmarks::BookmarkActionExecute(int entry)
{
    // The enter and exit sounds stay as they are on this road.
    m_with.vectors->EnterVector(BookmarkPath(m_entries.value(entry)));
}
