#include "platform/db/ArchiveFilter.h"
#include "platform/db/CardText.h"
#include "tests/db/ArchiveDbFixture.h"

#include <initializer_list>

namespace {

TEST(CardTextTest, TypedWordsEndAtWhiteSpaceOnlyOrStandBetweenQuotes)
{
    const struct
    {
        QString typed;
        QStringList words;
    } cases[] = {
        {QStringLiteral("17.12.2026 21:01:17"), {"17.12.2026", "21:01:17"}},
        {QStringLiteral("  MÜLLER\tAnna-Lena "), {"müller", "anna-lena"}},
        {QStringLiteral("\"Anna Lena\" Max"), {"anna lena", "max"}},
        {QStringLiteral("\" Anna  Lena"), {"anna  lena"}}, // a quote left open ends with the text
        {QStringLiteral("ŁÓDŹ ÄPFEL"), {"łódź", "äpfel"}},
        {QStringLiteral("a\u00A0b"), {"a", "b"}}, // the no-break space as well
        {QStringLiteral("\"\" "), {}},
        {QStringLiteral("a\"b"), {"a", "b"}}, // a quote is part of no word
        {QStringLiteral("\uFEFFa\uFEFFb"),
         {QStringLiteral("\uFEFFa\uFEFFb")}},             // kept wherever it stands, as the card text keeps it
        {QStringLiteral("\U00010400x"), {"\U00010428x"}}, // beyond the basic plane, folded whole
    };
    for (const auto& c : cases)
        EXPECT_EQ(CardText::TypedWords(c.typed), c.words) << c.typed.toStdString();
}

TEST(CardTextTest, HoldsEveryShownTextFoldedOnePerLine)
{
    EXPECT_EQ(CardText::Build("Äpfel\r\nŁódź", "2026_12_00042.jpg", "Visum_USA.qjx", "2026-12-17 21:01:17"),
              "äpfel\r\nłódź\n2026_12_00042.jpg\nvisum_usa.qjx\n17.12.2026 21:01:17");
    // Damaged text reads as the card shows it: each byte that begins no valid sequence
    // is one replacement character, the rest of the text stays; a byte order mark at the
    // start of a text is not shown.
    EXPECT_EQ(CardText::Build(std::string_view("bro\xFFken", 7), "", "", ""), "bro\uFFFDken\n\n\n");
    EXPECT_EQ(CardText::Build("cut\xE2\x82", "over\xC0\xAFlong", "", ""), "cut\uFFFD\uFFFD\nover\uFFFD\uFFFDlong\n\n");
    EXPECT_EQ(CardText::Build("\xEF\xBB\xBFM\xC3\xBCller", "\xEF\xBB\xBFx.jpg", "", ""), "m\xC3\xBCller\nx.jpg\n\n");
    // A time of another shape is no time on the card either.
    EXPECT_EQ(CardText::Build("", "", "", "17.12.2026"), "\n\n\n");
}

class ArchiveFindTest : public ArchiveDbFixture
{
protected:
    void SetUp() override { table.CreateIfMissing(); }

    QStringList Found(const QString& typed)
    {
        ArchiveCardModel model(table);
        model.SetFilter(typed);
        return Names(model);
    }

    // Each text typed, into a model of its own, shows exactly the cards of its case.
    void ExpectFound(std::initializer_list<FindCase> cases)
    {
        for (const auto& c : cases)
            EXPECT_EQ(Found(c.typed), c.found) << c.typed.toStdString();
    }
};

TEST_F(ArchiveFindTest, EveryCardTextIsFoundAnywhereInsideWithoutRegardToCase)
{
    Add(QStringLiteral("2026_03_00001.jpg"), QStringLiteral("Bahnhofsplatz\r\nMüller"),
        QStringLiteral("2026-03-07T10:00:00"));
    Add(QStringLiteral("2026_03_00002.jpg"), QStringLiteral("ÄPFEL\r\nŁódź"), QStringLiteral("2026-03-08T10:00:00"),
        QStringLiteral("Visum_USA.qjx"));
    Add(QStringLiteral("2026_03_00003.jpg"), QStringLiteral("Schmidt\r\nAnna Lena"),
        QStringLiteral("2026-03-06T09:00:00"), QStringLiteral("ÖSTERREICH.qjx"));
    const QStringList all{"2026_03_00002.jpg", "2026_03_00001.jpg", "2026_03_00003.jpg"};
    ExpectFound({
        {QStringLiteral("platz"), {"2026_03_00001.jpg"}},
        {QStringLiteral("ller"), {"2026_03_00001.jpg"}},
        {QStringLiteral("pfel"), {"2026_03_00002.jpg"}},
        {QStringLiteral("äpfel"), {"2026_03_00002.jpg"}},
        {QStringLiteral("ŁÓDŹ"), {"2026_03_00002.jpg"}},
        {QStringLiteral("ódź"), {"2026_03_00002.jpg"}},
        {QStringLiteral("sterr"), {"2026_03_00003.jpg"}},     // template name
        {QStringLiteral("_usa."), {"2026_03_00002.jpg"}},     // template name, with its punctuation
        {QStringLiteral("0003"), {"2026_03_00003.jpg"}},      // file name
        {QStringLiteral("8.03.2026"), {"2026_03_00002.jpg"}}, // date as shown
        {QStringLiteral("PLATZ MÜLL"), {"2026_03_00001.jpg"}},
        {QStringLiteral("platz schmidt"), {}}, // every word must be found
        {QStringLiteral("\"anna lena\""), {"2026_03_00003.jpg"}},
        {QStringLiteral("\"lena anna\""), {}},
        // Words of one and two characters are found anywhere as well, alone or with others.
        {QStringLiteral("ü"), {"2026_03_00001.jpg"}},
        {QStringLiteral("Ł"), {"2026_03_00002.jpg"}},
        {QStringLiteral("mi"), {"2026_03_00003.jpg"}},
        {QStringLiteral("ll pl"), {"2026_03_00001.jpg"}},
        {QStringLiteral("a platz"), {"2026_03_00001.jpg"}},
        {QStringLiteral("w platz"), {}},
        {QStringLiteral("q"), all}, // ".qjx" of every template
        // Index syntax typed by the user is taken as plain text.
        {QStringLiteral("\"Max\" OR NEAR(a"), {}},
        {QStringLiteral("sch*"), {}},
        {QStringLiteral("-"), {}},
        {QStringLiteral(""), all},
        {QStringLiteral("   "), all},
    });
}

// A date and time typed as the card shows it finds that card, not the one archived
// seconds earlier whose time holds the same numbers elsewhere.
TEST_F(ArchiveFindTest, AShownDateAndTimeFindsThatCardOnly)
{
    Add(QStringLiteral("2026_12_00041.jpg"), QStringLiteral("Müller"), QStringLiteral("2026-12-17T21:01:14"));
    Add(QStringLiteral("2026_12_00042.jpg"), QStringLiteral("Müller"), QStringLiteral("2026-12-17T21:01:17"));
    Add(QStringLiteral("2026_12_00043.jpg"), QStringLiteral("Müller"), QStringLiteral("2026-12-17T21:17:01"));
    ExpectFound({
        {QStringLiteral("17.12.2026 21:01:17"), {"2026_12_00042.jpg"}},
        {QStringLiteral("\"17.12.2026 21:01:17\""), {"2026_12_00042.jpg"}},
        {QStringLiteral("21:01:17 müller"), {"2026_12_00042.jpg"}},
        {QStringLiteral("17.12.2026 21:01"), {"2026_12_00042.jpg", "2026_12_00041.jpg"}},
        {QStringLiteral("21:17"), {"2026_12_00043.jpg"}},
        {QStringLiteral("17.12.2026 21:01:1"), {"2026_12_00042.jpg", "2026_12_00041.jpg"}},
    });
}

TEST_F(ArchiveFindTest, TheIndexesFollowArchivingEditsAndDeletions)
{
    const auto id = Add(QStringLiteral("a.jpg"), QStringLiteral("Müller"), QStringLiteral("2026-03-07T10:00:00"));
    ArchiveCardModel model(table);
    table.SetTags(id, QStringLiteral("Bahnhofsplatz"));
    for (const QString& gone : {QStringLiteral("müller"), QStringLiteral("ü")}) {
        model.SetFilter(gone);
        EXPECT_EQ(model.rowCount(), 0) << gone.toStdString();
    }
    for (const QString& there : {QStringLiteral("hofsp"), QStringLiteral("fs")}) {
        model.SetFilter(there);
        EXPECT_EQ(model.rowCount(), 1) << there.toStdString();
    }
    // The keyword index keeps its own word rules.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM ImgDB_ImgTags_fts WHERE ImgDB_ImgTags_fts MATCH "
                                       "'bahnhofsplatz'"))
                  .toInt(),
              1);
    ExpectIndexesSound(db);
    db.Exec(QStringLiteral("DELETE FROM ImgDB WHERE ID = %1").arg(id));
    model.Reload();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT count(*) FROM ImgDBCard")).toInt(), 0);
    ExpectIndexesSound(db);
}

// Short words beside a long one that many rows hold go through their own index rather
// than through each row's text; the rows found are the same.
TEST_F(ArchiveFindTest, ShortWordsBesideALongWordOfManyRows)
{
    {
        SqliteDatabase::Transaction t(db);
        for (int i = 0; i < 4200; ++i)
            Add(QStringLiteral("%1.jpg").arg(i), i % 2 ? QStringLiteral("Anna") : QStringLiteral("Max"),
                QDateTime(QDate(2026, 3, 7), QTime(0, 0)).addSecs(i).toString(Qt::ISODate));
        t.Commit();
    }
    ArchiveCardModel model(table);
    const struct
    {
        QString typed;
        int found;
        QString newest;
    } cases[] = {
        {QStringLiteral("epas ax"), 2100, QStringLiteral("4198.jpg")},
        {QStringLiteral("nn epas"), 2100, QStringLiteral("4199.jpg")},
        {QStringLiteral("4199 nn"), 1, QStringLiteral("4199.jpg")},
        {QStringLiteral("4199 ax"), 0, QString()},
    };
    for (const auto& c : cases) {
        model.SetFilter(c.typed);
        EXPECT_EQ(model.rowCount(), c.found) << c.typed.toStdString();
        EXPECT_EQ(model.data(model.index(0), ArchiveCardModel::NameRole).toString(), c.newest) << c.typed.toStdString();
    }
}

// The model reads the order of the rows once and again only when the database changed,
// whether through this connection or through another program sharing the file.
TEST_F(ArchiveFindTest, RowsAddedSinceAreShownAtTheNextKeystroke)
{
    Add(QStringLiteral("a.jpg"), QStringLiteral("Müller"), QStringLiteral("2026-03-07T10:00:00"));
    ArchiveCardModel model(table);
    Add(QStringLiteral("b.jpg"), QStringLiteral("Müller"), QStringLiteral("2026-03-08T10:00:00"));
    model.SetFilter(QStringLiteral("mü"));
    EXPECT_EQ(Names(model), (QStringList{"b.jpg", "a.jpg"}));
    {
        SqliteDatabase other(file);
        ArchiveTable otherTable(other);
        ArchiveRow row;
        row.ID = otherTable.Insert();
        row.ImgName = QStringLiteral("c.jpg");
        row.ImgTags = QStringLiteral("Müller");
        row.ImgErstellt = QDateTime(QDate(2026, 3, 9), QTime(10, 0));
        otherTable.Post(row);
    }
    model.SetFilter(QStringLiteral("mül"));
    EXPECT_EQ(Names(model), (QStringList{"c.jpg", "b.jpg", "a.jpg"}));
}

} // namespace
