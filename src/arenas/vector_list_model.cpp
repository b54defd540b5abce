/*
 * Fills the sub-vector table's cells and keeps a hash from caption to row in step with the rows
 * through the indexRow and forgetRow overrides, so findRow answers without walking the list. clear
 * empties the hash in one step before removing every row, keeping room for the largest list seen
 * so far.
 */
#include "vector_list_model.h"

#include <algorithm>

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

VectorListModel::VectorListModel(QList<QIcon> images, QObject *parent)
    : RowTableModel({{"QTag", ColumnOrder::Caption, kLeft},
                     {QT_TRANSLATE_NOOP("RowTableModel", "人数"), ColumnOrder::Number, kRight},
                     {QT_TRANSLATE_NOOP("RowTableModel", "定員"), ColumnOrder::Number, kRight},
                     {"Sub", ColumnOrder::Number, kRight},
                     {QT_TRANSLATE_NOOP("RowTableModel", "説明"), ColumnOrder::Text, kLeft}},
                    std::move(images), parent)
{}

QString VectorListModel::cell(const VectorRow &row, int column) const
{
    switch (column) {
    case CaptionColumn:
        return row.caption;
    case UsersColumn:
        return row.users;
    case CapacityColumn:
        return row.capacity;
    case SubVectorsColumn:
        return row.subVectors;
    case DescriptionColumn:
        return row.description;
    }
    // A column number outside the enum shows an empty cell.
    return {};
}

int VectorListModel::imageOf(const VectorRow &row, int column) const
{
    // Only the caption column has a picture; every other column gets -1, and SubVectorImage::None
    // converts to -1 as well.
    return column == CaptionColumn ? int(row.image) : -1;
}

void VectorListModel::clear()
{
    // The next vector's burst of sub-vectors finds room for as many as the list has held, and
    // the rows that go now are not looked up one by one to be forgotten.
    m_mostRows = std::max(m_mostRows, qsizetype(rowCount()));
    m_byCaption.clear();
    m_byCaption.reserve(m_mostRows);
    removeAllRows();
}

VectorRow *VectorListModel::findRow(const QString &caption) const
{
    // QHash::value gives nullptr for a caption that is not listed; letter case counts, so "Room"
    // and "room" are different keys.
    return m_byCaption.value(caption);
}

VectorRow *VectorListModel::addRow(VectorRow row)
{
    return appendRow(std::make_unique<VectorRow>(std::move(row)));
}

void VectorListModel::deleteRow(VectorRow *row)
{
    removeRow(row);
}

void VectorListModel::indexRow(VectorRow *row)
{
    // insert overwrites a caption already present, so the hash holds one row for each caption.
    m_byCaption.insert(row->caption, row);
}

void VectorListModel::forgetRow(VectorRow *row)
{
    m_byCaption.remove(row->caption);
}
