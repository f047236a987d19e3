#include "platform/db/WordTokenizer.h"

#include "platform/db/SqliteDatabase.h"
#include "platform/db/WordRules.h"
#include "platform/vcl/Error.h"

#include <sqlite3.h>

namespace {

// The tokenizer keeps no state: one static object serves every instance.
struct Tokenizer
{ };
Tokenizer theTokenizer;

int Create(void*, const char**, int, Fts5Tokenizer** out)
{
    *out = reinterpret_cast<Fts5Tokenizer*>(&theTokenizer);
    return SQLITE_OK;
}

void Delete(Fts5Tokenizer*) { }

int Tokenize(Fts5Tokenizer*, void* ctx, int /*flags*/, const char* text, int size,
             int (*token)(void*, int, const char*, int, int, int))
{
    int rc = SQLITE_OK;
    WordRules::ForEachWord(text, size, [&](const std::string& word, int start, int end) {
        rc = token(ctx, 0, word.data(), int(word.size()), start, end);
        return rc == SQLITE_OK;
    });
    return rc;
}

void Contains(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* word = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!text || !word) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const QString hay = QString::fromUtf8(text, sqlite3_value_bytes(argv[0])).toCaseFolded();
    sqlite3_result_int(ctx, hay.contains(QString::fromUtf8(word, sqlite3_value_bytes(argv[1]))) ? 1 : 0);
}

} // namespace

void RegisterWordTokenizer(SqliteDatabase& db)
{
    fts5_api* api = nullptr;
    sqlite3_stmt* stmt = nullptr;
    db.Check(sqlite3_prepare_v2(db.Handle(), "SELECT fts5(?1)", -1, &stmt, nullptr));
    sqlite3_bind_pointer(stmt, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (!api)
        throw Error(QStringLiteral("SQLite ohne Volltextindex (FTS5)"));
    fts5_tokenizer tokenizer{Create, Delete, Tokenize};
    db.Check(api->xCreateTokenizer(api, WordTokenizerName.toUtf8().constData(), nullptr, &tokenizer, nullptr));
    db.Check(sqlite3_create_function_v2(db.Handle(), "kadrello_contains", 2,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, Contains,
                                        nullptr, nullptr, nullptr));
}
