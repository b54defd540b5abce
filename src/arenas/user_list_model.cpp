/*
 * Holds the user rows of a RowTableModel and finds them two ways through RowPointerTable, which
 * stores only row pointers. m_firstByQTag holds the first row of each exact QTag, and later rows
 * with that QTag follow through m_nextSameQTag. m_firstByFoldedQTag holds the first row of each
 * case-folded QTag; its chain runs through m_nextSameFold, and the first row's m_previousSameFold
 * points to the last row, which makes appending O(1). indexRow and forgetRow keep both indexes and
 * m_chatRows in step with rows that are added and removed. Arena texts are shared through
 * m_sharedTexts, so identical strings share one buffer.
 */
#include "user_list_model.h"

#include <algorithm>

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

// Searches the list linearly until it grows past kLookedThrough devices, then builds a set for
// lookups. A duplicate returns false and changes nothing, and the original order is kept.
bool UserDevices::add(const QString &device)
{
    if (m_lookup ? m_lookup->contains(device) : m_inOrder.contains(device))
        return false;
    m_inOrder.append(device);
    if (m_lookup)
        m_lookup->insert(device);
    else if (m_inOrder.size() > kLookedThrough)
        m_lookup = std::make_unique<QSet<QString>>(m_inOrder.cbegin(), m_inOrder.cend());
    return true;
}

// Each device is followed by ';', so ["a", "b"] gives "a;b;".
QString UserDevices::joined() const
{
    QString list;
    for (const QString &device : m_inOrder)
        list += device + u';';
    return list;
}

// Details and devices are created on first use, so a row without devices keeps only null pointers.
bool UserRow::addDevice(const QString &device)
{
    if (!details)
        details = std::make_unique<UserDetails>();
    if (!details->devices)
        details->devices = std::make_unique<UserDevices>();
    return details->devices->add(device);
}

UserListModel::UserListModel(QList<QIcon> images, QObject *parent)
    : RowTableModel({{"QTag", ColumnOrder::Caption, kLeft},
                     {"Ping", ColumnOrder::Number, kRight},
                     {"Status", ColumnOrder::Text, kLeft},
                     {"Players", ColumnOrder::Number, kRight},
                     {"Client", ColumnOrder::Number, kRight},
                     {"CAP", ColumnOrder::Text, kLeft}},
                    std::move(images), parent)
{}

QString UserListModel::cell(const UserRow &row, int column) const
{
    switch (column) {
    case QTagColumn:
        return row.caption;
    case PingColumn:
        return row.ping();
    case StatusColumn:
        return row.status();
    case PlayersColumn:
        return row.players();
    case ClientColumn:
        return row.devices() ? countText(row.devices()->size()) : QString();
    case CapsColumn:
        return row.caps();
    }
    return {};
}

// -1 means the column shows no picture.
int UserListModel::imageOf(const UserRow &row, int column) const
{
    if (column == QTagColumn)
        return int(row.roleImage);
    if (column == StatusColumn)
        return row.statusImage;
    return -1;
}

quint32 ExactQTagKeys::hashOf(QStringView qtag)
{
    // Seeded per run, as QHash is: QTags come from the wire, and fixed hashes could be collided.
    return quint32(qHash(qtag, QHashSeed::globalSeed()));
}

quint32 FoldedQTagKeys::hashOf(const QString &folded)
{
    // The folded key hashes like an exact QTag, so the two kinds of lookup share one seeded hash.
    return ExactQTagKeys::hashOf(QStringView(folded));
}

bool FoldedQTagKeys::matches(const UserRow &row, const QString &folded, quint32 hash)
{
    // Comparing the stored hash first skips the folding for most rows that do not match.
    return row.m_foldedHash == hash && CaseFoldedAnsi(row.caption) == folded;
}

bool FoldedQTagKeys::matches(const UserRow &row, const Query &query, quint32 hash)
{
    // A row found by the QTag it has, as a burst's lookups mostly are, needs no folding.
    return row.m_foldedHash == hash &&
           (row.caption == query.qtag || CaseFoldedAnsi(row.caption) == query.folded);
}

// The lookup ignores case through folding and returns the first row of the folded chain.
UserRow *UserListModel::FindUserRow(const QString &qtag) const
{
    const FoldedQTagKeys::Query query{qtag, foldedKeyOf(qtag)};
    return m_firstByFoldedQTag.find(query, FoldedQTagKeys::hashOf(query.folded));
}

UserRow *UserListModel::firstExactRow(const QString &qtag) const
{
    return m_firstByQTag.find(QStringView(qtag), ExactQTagKeys::hashOf(qtag));
}

UserRow *UserListModel::lastExactRow(const QString &qtag) const
{
    // Rows of one QTag come only through addRow: the handlers find the row a QTag has.
    UserRow *row = firstExactRow(qtag);
    while (row && row->m_nextSameQTag)
        row = row->m_nextSameQTag;
    return row;
}

UserRow *UserListModel::addRow(UserRow row)
{
    return appendRow(std::make_unique<UserRow>(std::move(row)));
}

void UserListModel::deleteRow(UserRow *row)
{
    removeRow(row);
}

void UserListModel::setArenaFields(UserRow *row, const ArenaFields &fields)
{
    if (!row->details)
        row->details = std::make_unique<UserDetails>();
    ArenaFields &arena = row->details->arena;
    arena.ping = shared(fields.ping);
    arena.status = shared(fields.status);
    arena.players = shared(fields.players);
    arena.caps = shared(fields.caps);
}

// Texts for counts 0 to 255 are built once and cached; a count of 3 fills "0" through "3".
QString UserListModel::countText(qsizetype count) const
{
    constexpr qsizetype kCommonCounts = 256;
    if (count >= kCommonCounts)
        return QString::number(count);
    while (m_countTexts.size() <= count)
        m_countTexts.append(QString::number(m_countTexts.size()));
    return m_countTexts.at(count);
}

QString UserListModel::shared(const QString &text)
{
    // Empty text is kept as a null QString and never enters the set.
    if (text.isEmpty())
        return {};
    const auto known = m_sharedTexts.constFind(text);
    if (known != m_sharedTexts.cend())
        return *known;
    // Texts no row says any more go once they are as many again as those kept last time.
    if (m_sharedTexts.size() >= 2 * m_sharedTextsKept + 256) {
        // isDetached is true when the set holds the only reference. With 100 texts kept last time,
        // the next purge comes at 456 entries; the first comes at 256.
        m_sharedTexts.removeIf([](const QString &kept) { return kept.isDetached(); });
        m_sharedTextsKept = m_sharedTexts.size();
    }
    m_sharedTexts.insert(text);
    return text;
}

void UserListModel::indexRow(UserRow *row)
{
    // Records the largest row count, so a later rebuild can reserve room for it.
    m_mostRows = std::max(m_mostRows, qsizetype(m_firstByQTag.size() + 1));
    // A new row has the highest slot, so it goes at the end of its chains.
    row->m_nextSameQTag = nullptr;
    if (UserRow *last = firstExactRow(row->caption)) {
        while (last->m_nextSameQTag)
            last = last->m_nextSameQTag;
        last->m_nextSameQTag = row;
    } else {
        m_firstByQTag.insert(row);
    }
    row->m_nextSameFold = nullptr;
    const QString folded = foldedKeyOf(row->caption);
    row->m_foldedHash = FoldedQTagKeys::hashOf(folded);
    UserRow *first = m_firstByFoldedQTag.find(folded, row->m_foldedHash);
    if (!first) {
        m_firstByFoldedQTag.insert(row);
        row->m_previousSameFold = row;
    } else {
        // Appends without a walk: after rows A and B, A's previous pointer leads to B and B's to
        // A.
        UserRow *last = first->m_previousSameFold;
        last->m_nextSameFold = row;
        row->m_previousSameFold = last;
        first->m_previousSameFold = row;
    }
    if (row->inChat)
        m_chatRows.insert(row);
}

void UserListModel::forgetRow(UserRow *row)
{
    m_chatRows.remove(row);
    if (row->slot < 0)
        return; // a bulk change, which ends in slotsRenumbered
    forgetExact(row);
    forgetFolded(row);
}

void UserListModel::forgetExact(UserRow *row)
{
    UserRow *const first = firstExactRow(row->caption);
    if (!first)
        return;
    // The table keeps the QTag's key by handing the first row's bucket to the next row in the
    // chain.
    if (first == row) {
        if (UserRow *next = row->m_nextSameQTag)
            m_firstByQTag.replace(row, next);
        else
            m_firstByQTag.erase(row);
    } else {
        UserRow *before = first;
        while (before->m_nextSameQTag && before->m_nextSameQTag != row)
            before = before->m_nextSameQTag;
        if (before->m_nextSameQTag == row)
            before->m_nextSameQTag = row->m_nextSameQTag;
    }
    row->m_nextSameQTag = nullptr;
}

void UserListModel::forgetFolded(UserRow *row)
{
    UserRow *const first = m_firstByFoldedQTag.find(foldedKeyOf(row->caption), row->m_foldedHash);
    if (!first)
        return;
    UserRow *next = row->m_nextSameFold;
    if (row == first) {
        if (next) {
            next->m_previousSameFold = row->m_previousSameFold;
            m_firstByFoldedQTag.replace(row, next);
        } else {
            m_firstByFoldedQTag.erase(row);
        }
    } else {
        // Removing the last row of the chain updates the first row's previous pointer, which must
        // keep pointing to the last row.
        row->m_previousSameFold->m_nextSameFold = next;
        (next ? next : first)->m_previousSameFold = row->m_previousSameFold;
    }
    row->m_nextSameFold = nullptr;
    row->m_previousSameFold = nullptr;
}

void UserListModel::slotsRenumbered()
{
    // Entering another arena drops the rows and a burst of joins follows: the indexes keep room
    // for as many rows as the list has held, so the burst does not grow them step by step.
    m_mostRows = std::max(m_mostRows, qsizetype(rowCount()));
    m_firstByQTag.clearKeepingRoomFor(m_mostRows);
    m_firstByFoldedQTag.clearKeepingRoomFor(m_mostRows);
    m_mostChatRows = std::max(m_mostChatRows, m_chatRows.size());
    m_chatRows.clear();
    m_chatRows.reserve(m_mostChatRows);
    // Rows are reindexed in position order, so each chain follows the rows' positions.
    for (int position = 0; position < rowCount(); ++position)
        indexRow(rowAt(position));
}

// Handlers change inChat directly, so the chat set is brought in step here before the row
// repaints.
void UserListModel::rowUpdated(UserRow *row)
{
    if (row->inChat)
        m_chatRows.insert(row);
    else
        m_chatRows.remove(row);
    rowChanged(row);
}

void UserListModel::ClearUserRows(int flags)
{
    const bool vectorPart = flags & VectorPart;
    const bool chatPart = flags & ChatPart;
    if (!vectorPart && !chatPart)
        return;
    // A few rows go one by one; many in one change of the whole list.
    if (!vectorPart && m_chatRows.size() * 8 < rowCount()) {
        const QList<UserRow *> inChat(m_chatRows.cbegin(), m_chatRows.cend());
        m_chatRows.clear();
        for (UserRow *row : inChat) {
            if (!row->inChat)
                continue;
            if (!row->inVector) {
                removeRow(row);
                continue;
            }
            row->roleImage = ClientStateImage::None;
            row->inChat = false;
            rowChanged(row);
        }
        return;
    }
    dropRowsWhere([&](UserRow &row) {
        // Clearing the arena part keeps CAP and the devices, and frees the details only when
        // neither is left. A row goes only when it is not in the other part either.
        if (vectorPart) {
            if (!row.inChat)
                return true;
            if (row.details) {
                ArenaFields &arena = row.details->arena;
                arena.ping.clear();
                arena.status.clear();
                arena.players.clear();
                if (arena.caps.isEmpty() && !row.details->devices)
                    row.details.reset();
            }
            row.statusImage = -1;
            row.inVector = false;
        }
        if (chatPart) {
            if (!row.inVector)
                return true;
            row.roleImage = ClientStateImage::None;
            row.inChat = false;
        }
        return false;
    });
}

// A crowded arena holds hundreds of thousands of rows: a row past 72 bytes takes the allocator's
// next size up.
static_assert(sizeof(void *) != 8 || sizeof(UserRow) <= 72);
