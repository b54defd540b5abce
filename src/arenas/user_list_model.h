#pragma once

#include "row_pointer_table.h"
#include "row_table_model.h"
#include "wire_text.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringView>

#include <memory>

// The pictures of the user list, by what they show: the role markers, then the pictures of the
// arena statuses from status 0 on.
enum class ClientStateImage : qint8 {
    None = -1,
    PlainUser,
    Moderator,
    Administrator,
    FirstArenaStatus
};

// What an arena ping says of a user besides the status picture. A crowded arena repeats the
// same few texts: the list keeps each once.
struct ArenaFields {
    QString ping;
    QString status;
    QString players;
    QString caps;
};

// The devices a user reports, in the order they came.
class UserDevices {
public:
    // False when the user has the device already.
    bool add(const QString &device);
    qsizetype size() const { return m_inOrder.size(); }
    // Each id followed by ';'.
    QString joined() const;

private:
    // Up to this many ids a report looks through them; past it, a set does.
    static constexpr qsizetype kLookedThrough = 16;

    QList<QString> m_inOrder;
    std::unique_ptr<QSet<QString>> m_lookup;
};

// What a row is told past its QTag: rows pay for it only once told.
struct UserDetails {
    ArenaFields arena;                    // empty before the first ping
    std::unique_ptr<UserDevices> devices; // none before the first device
};

// One user the engine reports in the current arena or its chat room. A crowded arena holds
// hundreds of thousands: a row holds only what it was told, and the list's lookups run through
// the rows themselves.
struct UserRow {
    QString caption;      // the QTag; it stays as it is while the row is listed
    int statusImage = -1; // FirstArenaStatus + the status, whatever number it is
    int slot = -1;        // in list order; see RowTableModel
    ClientStateImage roleImage = ClientStateImage::None;
    bool inChat = false;
    bool inVector = false;

private:
    friend class UserListModel;
    friend struct FoldedQTagKeys;
    // Here, in the gap after the flags, it costs the row nothing.
    quint32 m_foldedHash = 0; // of the folded QTag, while the row is listed

public:
    std::unique_ptr<UserDetails> details; // none before the first ping or device

    QString ping() const { return details ? details->arena.ping : QString(); }
    QString status() const { return details ? details->arena.status : QString(); }
    QString players() const { return details ? details->arena.players : QString(); }
    QString caps() const { return details ? details->arena.caps : QString(); }
    const UserDevices *devices() const { return details ? details->devices.get() : nullptr; }
    QString deviceCount() const
    {
        return devices() ? QString::number(devices()->size()) : QString();
    }
    QString deviceList() const { return devices() ? devices()->joined() : QString(); }
    // False when the row has the device already.
    bool addDevice(const QString &device);

private:
    // The next row of the same QTag, and of the same folded QTag, in list order; the first row of
    // a folded QTag points back to its last one.
    UserRow *m_nextSameQTag = nullptr;
    UserRow *m_nextSameFold = nullptr;
    UserRow *m_previousSameFold = nullptr;
};

// The indexes' keys: the QTag as it is, and folded.
struct ExactQTagKeys {
    static quint32 hashOf(QStringView qtag);
    static quint32 hashOf(const UserRow &row) { return hashOf(QStringView(row.caption)); }
    static bool matches(const UserRow &row, QStringView qtag, quint32)
    {
        return QStringView(row.caption) == qtag;
    }
};
struct FoldedQTagKeys {
    // A QTag looked up, with its folded form.
    struct Query {
        const QString &qtag;
        QString folded;
    };
    static quint32 hashOf(const QString &folded);
    static quint32 hashOf(const UserRow &row) { return row.m_foldedHash; }
    static bool matches(const UserRow &row, const QString &folded, quint32 hash);
    static bool matches(const UserRow &row, const Query &query, quint32 hash);
};

// The user list. Lookups go through two indexes, by QTag and by QTag with letter case folded, so a
// busy arena costs the same per message as a quiet one; where several rows share a key, "first"
// and "last" mean in list order. Each key's rows are chained in list order, so neither lookup walks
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
    // Sets what a ping says; call rowUpdated after.
    void setArenaFields(UserRow *row, const ArenaFields &fields);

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
    static QString foldedKeyOf(const QString &qtag) { return CaseFoldedAnsi(qtag); }
    void forgetExact(UserRow *row);
    void forgetFolded(UserRow *row);
    // The list's copy of text, shared by every row that says the same.
    QString shared(const QString &text);
    // The text of a device count; the common ones made once, not kept by every row.
    QString countText(qsizetype count) const;

    // The first row of each QTag, and of each folded QTag.
    RowPointerTable<UserRow, ExactQTagKeys> m_firstByQTag;
    RowPointerTable<UserRow, FoldedQTagKeys> m_firstByFoldedQTag;
    // Every row in the chat, and perhaps some that have left it since.
    QSet<UserRow *> m_chatRows;
    qsizetype m_mostRows = 0;            // the most rows the list has held
    qsizetype m_mostChatRows = 0;        // and the most of them in the chat
    mutable QList<QString> m_countTexts; // by count, as far as asked
    QSet<QString> m_sharedTexts;
    qsizetype m_sharedTextsKept = 0; // after the last sweep of texts no row uses
};
