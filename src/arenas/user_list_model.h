#pragma once

#include "row_table_model.h"
#include "wire_text.h"

#include <QHash>
#include <QSet>

// The pictures of the user list, by what they show: the role markers, then the pictures of the
// arena statuses from status 0 on.
enum class ClientStateImage { None = -1, PlainUser, Moderator, Administrator, FirstArenaStatus };

// One user the engine reports in the current arena or its chat room.
struct UserRow {
    QString caption; // the QTag
    ClientStateImage roleImage = ClientStateImage::None;
    QString ping;
    QString status;
    int statusImage = -1; // FirstArenaStatus + the status, whatever number it is
    QString players;
    QString deviceCount;
    QString caps;
    bool inChat = false;
    bool inVector = false;
    QString deviceList;    // device ids, each followed by ';'
    QSet<QString> devices; // the same ids, so a report does not walk the list
    int slot = -1;         // in list order; see RowTableModel

    // False when the row has the device already.
    bool addDevice(const QString &device);
};

// The user list. Lookups go through two indexes, by QTag and by QTag with letter case folded, so a
// busy arena costs the same per message as a quiet one; where several rows share a key, "first"
// and "last" mean in list order. Each key's rows are kept in list order, so neither lookup walks
// the rows of a key: thousands of QTags that differ only in letter case cost no more than one.
class UserListModel : public RowTableModel<UserRow> {
public:
    enum Column { QTagColumn, PingColumn, StatusColumn, PlayersColumn, ClientColumn, CapsColumn };
    enum ClearFlag { VectorPart = 1, ChatPart = 2 };

    // images: as ClientStateImage names them.
    explicit UserListModel(QList<QIcon> images, QObject *parent = nullptr);

    // The first row whose QTag equals qtag with letter case ignored.
    UserRow *FindUserRow(const QString &qtag) const;
    // The first and the last row whose QTag equals qtag exactly.
    UserRow *firstExactRow(const QString &qtag) const;
    UserRow *lastExactRow(const QString &qtag) const;

    UserRow *addRow(UserRow row);
    void deleteRow(UserRow *row);
    // Call after changing a row's fields.
    void rowUpdated(UserRow *row);

    // Drops the arena part (vector) and/or the chat part of the list in one go. The chat part
    // alone costs what it holds, not what the list holds: a room change in a crowded arena walks
    // only the users of the room.
    void ClearUserRows(int flags);

protected:
    QString cell(const UserRow &row, int column) const override;
    int imageOf(const UserRow &row, int column) const override;
    void indexRow(UserRow *row) override;
    void forgetRow(UserRow *row) override;
    void slotsRenumbered() override;

private:
    // Rows in slot order.
    using Bucket = QList<UserRow *>;
    static QString foldedKeyOf(const QString &qtag) { return CaseFoldedAnsi(qtag); }
    static void forgetIn(QHash<QString, Bucket> &index, const QString &key, const UserRow *row);

    QHash<QString, Bucket> m_byQTag;
    QHash<QString, Bucket> m_byFoldedQTag;
    // Every row in the chat, and perhaps some that have left it since.
    QSet<UserRow *> m_chatRows;
    qsizetype m_mostRows = 0; // the most rows the list has held
};
