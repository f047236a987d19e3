#include "platform/db/CardIndex.h"

#include "platform/db/CardText.h"
#include "platform/db/SqliteDatabase.h"
#include "platform/db/WordRules.h"

#include <sqlite3.h>

#include <string_view>

namespace {

const char* const ShortTokenizerName = "kadrello_short";

std::string_view ValueText(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

// kadrello_card_text(tags, name, template, created)
void CardTextFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::string text =
        CardText::Build(ValueText(argv[0]), ValueText(argv[1]), ValueText(argv[2]), ValueText(argv[3]));
    sqlite3_result_text(ctx, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// The short index's tokenizer: every character and every pair of neighbouring
// characters of the (already folded) text, white space left out, as no typed word holds
// any. A query is one typed word of one or two characters, taken whole as one token.
int TokenizeShort(Fts5Tokenizer*, void* ctx, int flags, const char* text, int size,
                  int (*token)(void*, int, const char*, int, int, int))
{
    if (flags & FTS5_TOKENIZE_QUERY)
        return size > 0 ? token(ctx, 0, text, size, 0, size) : SQLITE_OK;
    int previous = -1; // start of the character before, when it was no white space
    for (int pos = 0; pos < size;) {
        const int at = pos;
        const char32_t c = WordRules::DecodeUtf8(text, size, pos);
        if (CardText::IsSpace(c)) {
            previous = -1;
            continue;
        }
        if (int rc = token(ctx, 0, text + at, pos - at, at, pos); rc != SQLITE_OK)
            return rc;
        if (previous >= 0)
            if (int rc = token(ctx, 0, text + previous, pos - previous, previous, pos); rc != SQLITE_OK)
                return rc;
        previous = at;
    }
    return SQLITE_OK;
}

QString BuildScript()
{
    return QStringLiteral(
               "DROP TRIGGER IF EXISTS ImgDB_card_ai; DROP TRIGGER IF EXISTS ImgDB_card_ad;"
               "DROP TRIGGER IF EXISTS ImgDB_card_au;"
               "DROP TABLE IF EXISTS %2; DROP TABLE IF EXISTS %3; DROP TABLE IF EXISTS %1;"
               "CREATE TABLE %1 (ID INTEGER PRIMARY KEY, Card TEXT NOT NULL);"
               "INSERT INTO %1 (ID, Card) "
               "SELECT ID, kadrello_card_text(ImgTags, ImgName, ImgType, ImgErstellt) FROM ImgDB;"
               // Both indexes read the text from the table, so it is stored once.
               "CREATE VIRTUAL TABLE %2 USING fts5(Card, content='%1', content_rowid='ID', "
               "tokenize='trigram case_sensitive 1', columnsize=0);"
               "CREATE VIRTUAL TABLE %3 USING fts5(Card, content='%1', content_rowid='ID', "
               "tokenize='kadrello_short', detail=none, columnsize=0);"
               "INSERT INTO %2(%2) VALUES ('rebuild'); INSERT INTO %3(%3) VALUES ('rebuild');"
               // The indexes follow the table; the index's 'delete' takes the text stored
               // before, so it removes exactly what was indexed.
               "CREATE TRIGGER %1_ai AFTER INSERT ON %1 BEGIN "
               "INSERT INTO %2(rowid, Card) VALUES (new.ID, new.Card); "
               "INSERT INTO %3(rowid, Card) VALUES (new.ID, new.Card); END;"
               "CREATE TRIGGER %1_ad AFTER DELETE ON %1 BEGIN "
               "INSERT INTO %2(%2, rowid, Card) VALUES ('delete', old.ID, old.Card); "
               "INSERT INTO %3(%3, rowid, Card) VALUES ('delete', old.ID, old.Card); END;"
               "CREATE TRIGGER %1_au AFTER UPDATE ON %1 BEGIN "
               "INSERT INTO %2(%2, rowid, Card) VALUES ('delete', old.ID, old.Card); "
               "INSERT INTO %3(%3, rowid, Card) VALUES ('delete', old.ID, old.Card); "
               "INSERT INTO %2(rowid, Card) VALUES (new.ID, new.Card); "
               "INSERT INTO %3(rowid, Card) VALUES (new.ID, new.Card); END;"
               // The table follows the archive table.
               "CREATE TRIGGER ImgDB_card_ai AFTER INSERT ON ImgDB BEGIN "
               "INSERT INTO %1 (ID, Card) "
               "VALUES (new.ID, kadrello_card_text(new.ImgTags, new.ImgName, new.ImgType, new.ImgErstellt)); END;"
               "CREATE TRIGGER ImgDB_card_ad AFTER DELETE ON ImgDB BEGIN "
               "DELETE FROM %1 WHERE ID = old.ID; END;"
               "CREATE TRIGGER ImgDB_card_au AFTER UPDATE OF ImgTags, ImgName, ImgType, ImgErstellt ON ImgDB BEGIN "
               "UPDATE %1 SET Card = kadrello_card_text(new.ImgTags, new.ImgName, new.ImgType, new.ImgErstellt) "
               "WHERE ID = new.ID; END;")
        .arg(CardIndex::TableName, CardIndex::TrigramIndexName, CardIndex::ShortIndexName);
}

} // namespace

namespace CardIndex {

void Register(SqliteDatabase& db)
{
    db.AddTokenizer(ShortTokenizerName, TokenizeShort);
    db.Check(sqlite3_create_function_v2(db.Handle(), "kadrello_card_text", 4,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                        CardTextFunction, nullptr, nullptr, nullptr));
}

bool Exists(SqliteDatabase& db)
{
    return db.TableExists(TableName) && db.TableExists(TrigramIndexName) && db.TableExists(ShortIndexName);
}

void Build(SqliteDatabase& db) { db.Exec(BuildScript()); }

} // namespace CardIndex
