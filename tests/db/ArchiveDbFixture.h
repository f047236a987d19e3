#pragma once

#include "platform/db/ArchiveCardModel.h"
#include "platform/db/ArchiveTable.h"
#include "platform/db/SqliteDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Both the index of the keywords and the find panel's indexes agree with their rows.
inline void ExpectIndexesSound(SqliteDatabase& db)
{
    EXPECT_EQ(db.Scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    for (const char* index : {"ImgDB_ImgTags_fts", "ImgDBCard_trigram", "ImgDBCard_short"})
        EXPECT_NO_THROW(
            db.Exec(QStringLiteral("INSERT INTO %1(%1) VALUES('integrity-check')").arg(QLatin1String(index))))
            << index;
}

// A text typed into the find panel and the cards it shows, newest first.
struct FindCase
{
    QString typed;
    QStringList found;
};

// A fresh archive database in a temporary folder, and rows put in as archiving posts them.
class ArchiveDbFixture : public ::testing::Test
{
public:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("QJXImageBase.sqlite"));
    SqliteDatabase db{file};
    ArchiveTable table{db};

    std::int64_t Add(const QString& name, const QString& tags, const QString& time,
                     const QString& type = QStringLiteral("Reisepass.qjx"))
    {
        ArchiveRow row;
        row.ID = table.Insert();
        row.ImgName = name;
        row.ImgType = type;
        row.ImgTags = tags;
        row.ImgAblage = QStringLiteral("2026/03");
        row.ImgErstellt = QDateTime::fromString(time, Qt::ISODate);
        table.Post(row);
        return row.ID;
    }

    static QStringList Names(ArchiveCardModel& model)
    {
        QStringList names;
        for (int i = 0; i < model.rowCount(); ++i)
            names << model.data(model.index(i), ArchiveCardModel::NameRole).toString();
        return names;
    }
};
