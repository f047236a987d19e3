/*
 * Presents the archive rows as a flat list model. ReadOrder fills `all` with every ID, newest
 * first; Show derives the shown `ids` from it through the filter and resets the model; data reads
 * row contents through Page, PageSize rows at a time, keeping at most PagesKept pages. `readAt` is
 * the database's change stamp at the last read, so SetFilter reads the order again only after a
 * change.
 */
#include "platform/db/ArchiveCardModel.h"

#include "platform/db/ArchiveFilter.h"
#include "platform/db/SqliteDatabase.h"

#include <algorithm>

namespace {

// The IDs of `all` (every row, in the table's order) that `found` (ascending) holds, in
// the table's order. They are picked through one bit per ID: IDs are given one after the
// other, so they stay near the number of rows; a table with far larger ones is searched
// instead.
std::vector<std::int64_t> InTableOrder(const std::vector<std::int64_t>& all, const std::vector<std::int64_t>& found)
{
    std::vector<std::int64_t> ids;
    ids.reserve(found.size());
    const std::int64_t top = found.empty() ? -1 : found.back();
    // The bit vector is used when the IDs are non-negative and the largest is at most 16 times the
    // row count plus 65536; for 1000 rows that is 81536.
    if (top >= 0 && found.front() >= 0 && top <= 16 * std::int64_t(all.size()) + 65536) {
        std::vector<bool> hit(size_t(top) + 1);
        for (const std::int64_t id : found)
            hit[size_t(id)] = true;
        for (const std::int64_t id : all)
            if (id >= 0 && id <= top && hit[size_t(id)])
                ids.push_back(id);
    } else {
        for (const std::int64_t id : all)
            if (std::binary_search(found.begin(), found.end(), id))
                ids.push_back(id);
    }
    return ids;
}

} // namespace

ArchiveCardModel::ArchiveCardModel(ArchiveTable& table, QObject* parent) : QAbstractListModel(parent), table(table)
{
    Reload();
}

int ArchiveCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(ids.size()); }

void ArchiveCardModel::SetFilter(const QString& text)
{
    filter = text;
    Show(table.Database().Changes() != readAt);
}

void ArchiveCardModel::Reload() { Show(true); }

void ArchiveCardModel::ReadOrder()
{
    all.clear();
    // The stamp is taken even when the table is missing, so a missing table counts as read until
    // the database changes.
    readAt = table.Database().Changes();
    if (!table.Exists())
        return;
    SqlStatement s =
        table.Database().Prepare(QStringLiteral("SELECT ID FROM ImgDB ORDER BY ImgErstellt DESC, ID DESC"));
    while (s.Step())
        all.push_back(s.Int(0));
}

void ArchiveCardModel::Show(bool readOrder)
{
    // Each reset drops the cached pages, since the rows at each position change with `ids`.
    beginResetModel();
    ids.clear();
    pages.clear();
    pageOrder.clear();
    if (readOrder)
        ReadOrder();
    const ArchiveFilter f(filter);
    // No filter words or no rows: every ID is shown and the card index is not queried.
    if (f.IsEmpty() || all.empty())
        ids = all;
    else
        ids = InTableOrder(all, f.MatchingIds(table.Database()));
    endResetModel();
}

int ArchiveCardModel::RowOf(std::int64_t id) const
{
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id)
            return int(i);
    return -1;
}

// A row outside the list gives 0.
std::int64_t ArchiveCardModel::IdAt(int row) const { return row >= 0 && row < int(ids.size()) ? ids[size_t(row)] : 0; }

const QList<ArchiveRow>& ArchiveCardModel::Page(int page) const
{
    auto found = pages.find(page);
    if (found != pages.end()) {
        // A page found moves to the end of pageOrder, the most recently used place; a new page
        // first evicts the least recently used page once PagesKept are held.
        pageOrder.removeOne(page);
        pageOrder << page;
        return *found;
    }
    if (pageOrder.size() >= PagesKept)
        pages.remove(pageOrder.takeFirst());
    QList<ArchiveRow> rows;
    const size_t first = size_t(page) * PageSize;
    const size_t last = std::min(ids.size(), first + PageSize);
    SqlStatement s = table.Database().Prepare(
        QStringLiteral("SELECT ImgErstellt, ImgName, ImgType, ImgTags, ImgThumb FROM ImgDB WHERE ID = ?"));
    for (size_t i = first; i < last; ++i) {
        ArchiveRow row;
        row.ID = ids[i];
        s.Bind(1, row.ID);
        // An ID no longer in the table yields a row with only its ID set.
        if (s.Step()) {
            row.ImgErstellt = ArchiveTable::ParseTime(s.Text(0));
            row.ImgName = s.Text(1);
            row.ImgType = s.Text(2);
            row.ImgTags = s.Text(3);
            row.ImgThumb = s.Blob(4);
        }
        // Reset lets the one prepared statement be bound again for the next ID.
        s.Reset();
        rows << row;
    }
    pageOrder << page;
    return *pages.insert(page, rows);
}

QVariant ArchiveCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(ids.size()))
        return {};
    // IdRole is answered from `ids` without reading a page.
    if (role == IdRole)
        return QVariant::fromValue<qint64>(ids[size_t(index.row())]);
    // Row 100, for example, is page 2 (100 / 48), position 4.
    const ArchiveRow& row = Page(index.row() / PageSize).at(index.row() % PageSize);
    switch (role) {
    case Qt::DisplayRole:
    case NameRole: return row.ImgName;
    case CreatedRole: return row.ImgErstellt;
    case TypeRole: return row.ImgType;
    case TagsRole: return row.ImgTags;
    case ThumbRole: return row.ImgThumb;
    default: return {};
    }
}
