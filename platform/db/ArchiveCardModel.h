#pragma once

#include "platform/db/ArchiveTable.h"
#include "platform/db/SqliteDatabase.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>

#include <cstdint>
#include <vector>

// The archive table as a list of cards, newest first, for the card view. Only the IDs
// of the rows are read up front, in the table's order, and read again only when the
// database changed; the find panel's filter picks from them; a row's texts and thumbnail bytes are read when
// a card asks for them, a page at a time, and only the pages last used are kept.
class ArchiveCardModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        IdRole = Qt::UserRole + 1,
        CreatedRole, // QDateTime
        NameRole,
        TypeRole,
        TagsRole,
        ThumbRole, // the JPEG bytes as stored
    };
    static constexpr int PageSize = 48;
    static constexpr int PagesKept = 16;

    explicit ArchiveCardModel(ArchiveTable& table, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Shows only the rows whose texts hold every word of `text` (see ArchiveFilter);
    // empty text shows every row. Rows added or changed since are read first.
    void SetFilter(const QString& text);
    const QString& Filter() const { return filter; }
    // Reads the table again, keeping the filter.
    void Reload();
    // The row of `id`, or -1 when it is not shown.
    int RowOf(std::int64_t id) const;
    std::int64_t IdAt(int row) const;

private:
    void ReadOrder();
    void Show(bool readOrder);
    const QList<ArchiveRow>& Page(int page) const;

    ArchiveTable& table;
    QString filter;
    std::vector<std::int64_t> all; // every row, newest first
    SqliteDatabase::ChangeStamp readAt;
    std::vector<std::int64_t> ids; // the rows shown
    mutable QHash<int, QList<ArchiveRow>> pages;
    mutable QList<int> pageOrder; // least recently used first
};
