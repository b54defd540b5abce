#pragma once

#include "position_index.h"
#include "row_order.h"
#include "turn_end_call.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QList>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// One column of a report list.
struct ReportColumn {
    const char *caption; // UTF-8
    ColumnOrder order;
    Qt::Alignment alignment;
};

// A flat list of rows for a report view. Each row keeps the slot it came into; slots grow in list
// order, so comparing two rows' slots tells which comes first, and a row's position is found
// without a scan. A row that leaves empties its slot, so the rows behind it are not renumbered;
// empty slots are swept out once they are the majority. Bulk changes (sorting, dropping many rows)
// happen in one layout change that keeps the view's selection on the rows that stay. The views
// hear of new rows and of changes to rows at the end of the event loop's turn: the rows a burst
// appended in one insert, each changed row once however often the burst changed it, neighbouring
// rows in one. Until then the rows are the model's already (rowCount(), rowAt(), the lookups),
// and asking for a model index of one tells the views at once.
template <typename Row>
class RowTableModel : public QAbstractTableModel {
public:
    // images: the small pictures the rows refer to by index.
    RowTableModel(QList<ReportColumn> columns, QList<QIcon> images, QObject *parent)
        : QAbstractTableModel(parent)
        , m_columns(std::move(columns))
        , m_images(std::move(images))
    {
        // In the user's language, once: the header asks for them at every repaint.
        for (const ReportColumn &column : m_columns)
            m_captions.append(QCoreApplication::translate("RowTableModel", column.caption));
    }

    // The rows the views have been told of.
    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : m_toldRows;
    }
    // Every row the list holds, those the views hear of at the end of this turn included.
    int rowCount() const { return m_positions.live(); }
    // The views never ask past the rows told them; the list's own callers may, as they count
    // every row: an index must be one the views know, so they hear of the new rows now.
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (!parent.isValid() && row >= m_toldRows && row < m_positions.live() && column >= 0 &&
            column < columnCount())
            const_cast<RowTableModel *>(this)->tellAddedRows();
        return QAbstractTableModel::index(row, column, parent);
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const Row *row = rowAt(index);
        if (!row)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return cell(*row, index.column());
        case Qt::DecorationRole: {
            const int image = imageOf(*row, index.column());
            return image >= 0 && image < m_images.size() ? QVariant(m_images.at(image))
                                                         : QVariant();
        }
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(m_columns.at(index.column()).alignment);
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
            return {};
        if (role == Qt::DisplayRole)
            return m_captions.at(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(m_columns.at(section).alignment);
        return {};
    }

    Row *selectedRow(const QItemSelectionModel *selection) const
    {
        if (!selection)
            return nullptr;
        const QModelIndexList selected = selection->selectedRows();
        return selected.isEmpty() ? nullptr : rowAt(selected.first());
    }

    Row *rowAt(int position) const
    {
        if (position < 0 || position >= m_positions.live())
            return nullptr;
        return m_slots[size_t(m_positions.slotAt(position))].get();
    }
    Row *rowAt(const QModelIndex &index) const
    {
        return index.isValid() && index.model() == this ? rowAt(index.row()) : nullptr;
    }
    int positionOf(const Row *row) const { return m_positions.positionOf(row->slot); }
    QModelIndex indexOf(const Row *row, int column = 0) const
    {
        return index(positionOf(row), column);
    }

    // The column header's click: sorts once by that column, ascending.
    void sortByColumn(int column)
    {
        if (column < 0 || column >= m_columns.size())
            return;
        const ColumnOrder order = m_columns.at(column).order;
        reorder([&](std::vector<std::unique_ptr<Row>> &rows) {
            std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
                return CompareRowsByColumn(cell(*a, column), cell(*b, column), order) < 0;
            });
        });
    }

protected:
    virtual QString cell(const Row &row, int column) const = 0;
    // The picture shown in the cell; -1 or an index past the images shows none.
    virtual int imageOf(const Row &, int) const { return -1; }
    virtual void indexRow(Row *) {}
    // Called for a row that leaves; inside a bulk change its slot is -1, and the bulk change
    // ends in slotsRenumbered.
    virtual void forgetRow(Row *) {}
    // Every row has a new slot: an index that keeps rows in slot order builds itself anew.
    virtual void slotsRenumbered() {}

    // The views hear of it at the end of this turn, with the other rows appended in it.
    Row *appendRow(std::unique_ptr<Row> row)
    {
        row->slot = m_positions.size();
        Row *added = row.get();
        m_slots.push_back(std::move(row));
        m_positions.append();
        indexRow(added);
        m_tellAtTurnEnd.request();
        return added;
    }

    void removeRow(Row *row)
    {
        m_changed.remove(row);
        const int position = positionOf(row);
        // A row the views have not heard of leaves without them hearing of it either.
        const bool told = position < m_toldRows;
        if (told)
            beginRemoveRows(QModelIndex(), position, position);
        forgetRow(row);
        const int slot = row->slot;
        m_slots[size_t(slot)].reset();
        m_positions.vacate(slot);
        if (told) {
            --m_toldRows;
            endRemoveRows();
        }
        if (m_positions.size() > 64 && m_positions.size() > 2 * m_positions.live())
            sweepEmptySlots();
    }

    // Tells the views at the end of this turn of the event loop.
    void rowChanged(const Row *row)
    {
        if (positionOf(row) >= m_toldRows)
            return; // the views see it as it is when they hear of it
        m_tellAtTurnEnd.request();
        m_changed.insert(row);
    }

    // Drops every row for which drop(row) says so, after it may have changed the row.
    template <typename Drop>
    void dropRowsWhere(Drop drop)
    {
        reorder([&](std::vector<std::unique_ptr<Row>> &rows) {
            std::vector<std::unique_ptr<Row>> kept;
            kept.reserve(rows.size());
            for (auto &row : rows) {
                if (drop(*row)) {
                    forgetRow(row.get());
                    m_dropped.push_back(std::move(row));
                } else {
                    kept.push_back(std::move(row));
                }
            }
            rows.swap(kept);
        });
        m_changed.clear(); // told with all the others now
        if (rowCount() > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

    void removeAllRows()
    {
        m_changed.clear();
        if (rowCount() == 0)
            return;
        beginResetModel();
        for (auto &row : m_slots) {
            if (row)
                forgetRow(row.get());
        }
        m_slots.clear();
        m_positions.reset(0);
        m_toldRows = 0;
        endResetModel();
    }

private:
    // Appended rows stand behind every row the views know, so they are told in one insert.
    void tellAddedRows()
    {
        const int live = m_positions.live();
        if (m_toldRows >= live)
            return;
        beginInsertRows(QModelIndex(), m_toldRows, live - 1);
        m_toldRows = live;
        endInsertRows();
    }

    // Neighbouring rows go together, as a burst of pings changes rows one after the other: each
    // change costs the views about as much as a whole run of rows does.
    void tellChangedRows()
    {
        std::vector<int> positions;
        positions.reserve(size_t(m_changed.size()));
        for (const Row *row : std::exchange(m_changed, {}))
            positions.push_back(positionOf(row));
        std::sort(positions.begin(), positions.end());
        for (size_t first = 0; first < positions.size();) {
            size_t last = first;
            while (last + 1 < positions.size() && positions[last + 1] == positions[last] + 1)
                ++last;
            Q_EMIT dataChanged(index(positions[first], 0),
                               index(positions[last], columnCount() - 1));
            first = last + 1;
        }
    }

    // Positions stay as they are: only the empty slots between the rows go.
    void sweepEmptySlots()
    {
        std::erase(m_slots, nullptr);
        renumberSlots();
    }

    void renumberSlots()
    {
        for (size_t i = 0; i < m_slots.size(); ++i)
            m_slots[i]->slot = int(i);
        m_positions.reset(int(m_slots.size()));
        slotsRenumbered();
    }

    // Changes the order or the membership of the rows in one layout change, moving the view's
    // persistent indexes (its selection, its current row) with their rows.
    template <typename Change>
    void reorder(Change change)
    {
        tellAddedRows();
        Q_EMIT layoutAboutToBeChanged();
        const QModelIndexList before = persistentIndexList();
        std::vector<Row *> persistentRows;
        persistentRows.reserve(size_t(before.size()));
        for (const QModelIndex &index : before)
            persistentRows.push_back(rowAt(index.row()));
        std::erase(m_slots, nullptr);
        for (auto &row : m_slots)
            row->slot = -1;

        change(m_slots);
        renumberSlots();
        m_toldRows = m_positions.live(); // the layout change tells the views of every row

        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            const Row *row = persistentRows[size_t(i)];
            after.append(row && row->slot >= 0 ? indexOf(row, before[i].column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
        m_dropped.clear();
        Q_EMIT layoutChanged();
    }

    QList<ReportColumn> m_columns;
    QStringList m_captions; // the columns' captions as shown
    QList<QIcon> m_images;
    std::vector<std::unique_ptr<Row>> m_slots; // an empty one where a row has left
    PositionIndex m_positions;
    std::vector<std::unique_ptr<Row>> m_dropped; // alive until the persistent indexes have moved
    QSet<const Row *> m_changed;                 // rows changed in this turn, not yet told
    int m_toldRows = 0;                          // the first rows, those the views know of
    TurnEndCall m_tellAtTurnEnd{[this] {
        tellAddedRows();
        tellChangedRows();
    }};
};
