/*
 * Adapts the word rules to FTS5: each word that ForEachWord finds is handed to the engine with its
 * byte range, so indexed text and queries split the same way.
 */
#include "platform/db/WordTokenizer.h"

#include "platform/db/SqliteDatabase.h"
#include "platform/db/WordRules.h"

#include <sqlite3.h>

namespace {

int Tokenize(Fts5Tokenizer*, void* ctx, int /*flags*/, const char* text, int size,
             int (*token)(void*, int, const char*, int, int, int))
{
    int rc = SQLITE_OK;
    WordRules::ForEachWord(text, size, [&](const std::string& word, int start, int end) {
        rc = token(ctx, 0, word.data(), int(word.size()), start, end);
        // A code other than OK from the engine stops the walk and is returned.
        return rc == SQLITE_OK;
    });
    return rc;
}

} // namespace

void RegisterWordTokenizer(SqliteDatabase& db) { db.AddTokenizer(WordTokenizerName.toUtf8().constData(), Tokenize); }
