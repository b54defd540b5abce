#include "user_list_model.h"

#include <algorithm>

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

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
        return row.ping;
    case StatusColumn:
        return row.status;
    case PlayersColumn:
        return row.players;
    case ClientColumn:
        return row.deviceCount;
    case CapsColumn:
        return row.caps;
    }
    return {};
}

int UserListModel::imageOf(const UserRow &row, int column) const
{
    if (column == QTagColumn)
        return int(row.roleImage);
    if (column == StatusColumn)
        return row.statusImage;
    return -1;
}

UserRow *UserListModel::FindUserRow(const QString &qtag) const
{
    const auto bucket = m_byFoldedQTag.constFind(foldedKeyOf(qtag));
    return bucket == m_byFoldedQTag.cend() ? nullptr : bucket->first();
}

UserRow *UserListModel::firstExactRow(const QString &qtag) const
{
    const auto bucket = m_byQTag.constFind(qtag);
    return bucket == m_byQTag.cend() ? nullptr : bucket->first();
}

UserRow *UserListModel::lastExactRow(const QString &qtag) const
{
    const auto bucket = m_byQTag.constFind(qtag);
    return bucket == m_byQTag.cend() ? nullptr : bucket->last();
}

UserRow *UserListModel::addRow(UserRow row)
{
    return appendRow(std::make_unique<UserRow>(std::move(row)));
}

void UserListModel::deleteRow(UserRow *row)
{
    removeRow(row);
}

void UserListModel::indexRow(UserRow *row)
{
    m_mostRows = std::max(m_mostRows, qsizetype(m_byQTag.size() + 1));
    // A new row has the highest slot, so appending keeps each bucket in slot order.
    m_byQTag[row->caption].append(row);
    m_byFoldedQTag[foldedKeyOf(row->caption)].append(row);
    if (row->inChat)
        m_chatRows.insert(row);
}

void UserListModel::forgetRow(UserRow *row)
{
    m_chatRows.remove(row);
    if (row->slot < 0)
        return; // a bulk change, which ends in slotsRenumbered
    forgetIn(m_byQTag, row->caption, row);
    forgetIn(m_byFoldedQTag, foldedKeyOf(row->caption), row);
}

void UserListModel::forgetIn(QHash<QString, Bucket> &index, const QString &key, const UserRow *row)
{
    const auto bucket = index.find(key);
    if (bucket == index.end())
        return;
    const auto at = std::lower_bound(bucket->begin(), bucket->end(), row->slot,
                                     [](const UserRow *r, int slot) { return r->slot < slot; });
    if (at != bucket->end() && *at == row)
        bucket->erase(at);
    if (bucket->isEmpty())
        index.erase(bucket);
}

void UserListModel::slotsRenumbered()
{
    // Entering another arena drops the rows and a burst of joins follows: the indexes keep room
    // for as many rows as the list has held, so the burst does not grow them step by step.
    m_mostRows = std::max(m_mostRows, qsizetype(rowCount()));
    m_byQTag.clear();
    m_byFoldedQTag.clear();
    m_chatRows.clear();
    m_byQTag.reserve(m_mostRows);
    m_byFoldedQTag.reserve(m_mostRows);
    for (int position = 0; position < rowCount(); ++position)
        indexRow(rowAt(position));
}

bool UserRow::addDevice(const QString &device)
{
    if (devices.contains(device))
        return false;
    devices.insert(device);
    deviceList += device + u';';
    deviceCount = QString::number(devices.size());
    return true;
}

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
        if (vectorPart) {
            if (!row.inChat)
                return true;
            row.ping.clear();
            row.status.clear();
            row.statusImage = -1;
            row.players.clear();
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
