#include "platform/db/WordTokenizer.h"

#include "platform/db/SqliteDatabase.h"
#include "platform/db/WordRules.h"
#include "platform/base/Error.h"

#include <sqlite3.h>

#include <cstring>
#include <string_view>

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

// The stored time "yyyy-MM-dd HH:mm:ss" as the cards show it, "dd.MM.yyyy HH:mm:ss";
// empty for text of another shape, which a card shows as no time either.
std::string_view ShownTime(const char* stored, int size, char (&shown)[19])
{
    static constexpr char Shape[] = "0000-00-00 00:00:00";
    if (size != 19)
        return {};
    for (int i = 0; i < 19; ++i) {
        const bool digit = stored[i] >= '0' && stored[i] <= '9';
        if (Shape[i] == '0' ? !digit : stored[i] != Shape[i])
            return {};
    }
    std::memcpy(shown, stored + 8, 2); // day
    shown[2] = '.';
    std::memcpy(shown + 3, stored + 5, 2); // month
    shown[5] = '.';
    std::memcpy(shown + 6, stored, 4);       // year
    std::memcpy(shown + 10, stored + 10, 9); // " HH:mm:ss"
    return {shown, 19};
}

std::string_view Text(sqlite3_value* value)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

// kadrello_card_contains(name, template, created, word)
void CardContains(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const std::string_view word = Text(argv[3]);
    auto holds = [&](std::string_view text) {
        return !word.empty() && WordRules::ContainsFolded(text.data(), int(text.size()), word);
    };
    char shown[19];
    const std::string_view created = Text(argv[2]);
    const bool found =
        holds(Text(argv[0])) || holds(Text(argv[1])) || holds(ShownTime(created.data(), int(created.size()), shown));
    sqlite3_result_int(ctx, found ? 1 : 0);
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
    db.Check(sqlite3_create_function_v2(db.Handle(), "kadrello_card_contains", 4,
                                        SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, CardContains,
                                        nullptr, nullptr, nullptr));
}
