#include "platform/db/WordTokenizer.h"

#include "platform/db/SqliteDatabase.h"
#include "platform/db/WordRules.h"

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

} // namespace

void RegisterWordTokenizer(SqliteDatabase& db)
{
    fts5_api* api = db.Fts5();
    fts5_tokenizer tokenizer{Create, Delete, Tokenize};
    db.Check(api->xCreateTokenizer(api, WordTokenizerName.toUtf8().constData(), nullptr, &tokenizer, nullptr));
}
