/*
 * Number ranks by length first, so "9" comes before "10", then code unit by code unit; Text
 * compares code units directly.
 */
#include "row_order.h"

int CompareRowsByColumn(const QString &a, const QString &b, ColumnOrder order)
{
    switch (order) {
    case ColumnOrder::Caption:
        return QString::localeAwareCompare(a, b);
    case ColumnOrder::Number:
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        return QString::compare(a, b, Qt::CaseSensitive);
    case ColumnOrder::Text:
        break;
    }
    return QString::compare(a, b, Qt::CaseSensitive);
}
