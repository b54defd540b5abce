#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// Rows found by a key each row carries, one row per key. The table holds only pointers, probed
// linearly from the key's hash, so a list of hundreds of thousands of rows pays a few bytes a row
// for a lookup instead of a node with a copy of the key.
//
// Keys: a static quint32 Keys::hashOf(const Row &), the same hash as the one given to find, and
// a static bool Keys::matches(const Row &, const Key &, quint32 hash).
template <typename Row, typename Keys>
class RowPointerTable {
public:
    qsizetype size() const { return m_size; }

    template <typename Key>
    Row *find(const Key &key, quint32 hash) const
    {
        if (m_buckets.empty())
            return nullptr;
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            Row *row = m_buckets[i];
            if (!row || Keys::matches(*row, key, hash))
                return row;
        }
    }

    // No row with the same key may be in the table.
    void insert(Row *row)
    {
        if (2 * (m_size + 1) > qsizetype(m_buckets.size()))
            rebuild(2 * (m_size + 1));
        place(row);
        ++m_size;
    }

    // The row in the table with the same key as old gives its place to row.
    void replace(const Row *old, Row *row) { m_buckets[bucketOf(old)] = row; }

    void erase(const Row *row)
    {
        size_t hole = bucketOf(row);
        m_buckets[hole] = nullptr;
        --m_size;
        // Rows probed past the hole move back into it, so no probe stops short of its row.
        for (size_t next = (hole + 1) & mask(); m_buckets[next]; next = (next + 1) & mask()) {
            const size_t home = Keys::hashOf(*m_buckets[next]) & mask();
            const bool reachable =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (reachable)
                continue;
            m_buckets[hole] = std::exchange(m_buckets[next], nullptr);
            hole = next;
        }
    }

    bool contains(const Row *row) const
    {
        if (m_buckets.empty())
            return false;
        for (size_t i = Keys::hashOf(*row) & mask(); m_buckets[i]; i = (i + 1) & mask()) {
            if (m_buckets[i] == row)
                return true;
        }
        return false;
    }

    // Empties the table and keeps room for rows rows without growing.
    void clearKeepingRoomFor(qsizetype rows)
    {
        m_size = 0;
        m_buckets.assign(bucketsFor(rows), nullptr);
    }

private:
    static size_t bucketsFor(qsizetype rows)
    {
        size_t buckets = 8;
        while (qsizetype(buckets) < 2 * rows)
            buckets *= 2;
        return buckets;
    }
    size_t mask() const { return m_buckets.size() - 1; }

    void rebuild(qsizetype rows)
    {
        std::vector<Row *> old(bucketsFor(rows), nullptr);
        old.swap(m_buckets);
        for (Row *row : old) {
            if (row)
                place(row);
        }
    }

    void place(Row *row)
    {
        size_t i = Keys::hashOf(*row) & mask();
        while (m_buckets[i])
            i = (i + 1) & mask();
        m_buckets[i] = row;
    }

    size_t bucketOf(const Row *row) const
    {
        size_t i = Keys::hashOf(*row) & mask();
        while (m_buckets[i] != row)
            i = (i + 1) & mask();
        return i;
    }

    std::vector<Row *> m_buckets; // a power of two of them, at most half taken
    qsizetype m_size = 0;
};
