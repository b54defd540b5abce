/*
 * Shows contacts as a five-column table on top of RowTableModel: QTag, Ping (ordered as a number),
 * room, vector and the unnamed fourth field. cell() maps column numbers to ContactRow fields, and
 * imageOf() puts the online or offline picture in the QTag column only.
 */
#include "contact_list_model.h"

namespace {
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
} // namespace

ContactListModel::ContactListModel(QList<QIcon> images, QObject *parent)
    : RowTableModel({{"QTag", ColumnOrder::Text, kLeft},
                     {"Ping", ColumnOrder::Number, kRight},
                     {"ROOM", ColumnOrder::Text, kLeft},
                     {"Vector", ColumnOrder::Text, kLeft},
                     {"?", ColumnOrder::Text, kLeft}},
                    std::move(images), parent)
{}

ContactRow *ContactListModel::addRow(const QString &qtag)
{
    // Only the caption is set; the other fields stay empty and the contact starts offline until
    // the engine reports more.
    auto row = std::make_unique<ContactRow>();
    row->caption = qtag;
    return appendRow(std::move(row));
}

QString ContactListModel::cell(const ContactRow &row, int column) const
{
    switch (column) {
    case 0:
        return row.caption;
    case 1:
        return row.ping;
    case 2:
        return row.room;
    case 3:
        return row.vector;
    case 4:
        return row.fourth;
    }
    // Column numbers beyond the five defined ones show an empty cell.
    return {};
}

int ContactListModel::imageOf(const ContactRow &row, int column) const
{
    if (column != 0)
        return -1;
    // Offline is 0 and Online is 1, so they index the first and second icons from
    // ContactListImageList.
    return int(row.online ? Image::Online : Image::Offline);
}
