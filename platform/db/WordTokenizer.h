#pragma once

#include <QString>

class SqliteDatabase;

// The name under which the keyword index finds our word rules (WordRules.h).
inline const QString WordTokenizerName = QStringLiteral("kadrello_words");

// Makes the word rules known to the connection as a full-text tokenizer, and adds the
// SQL function kadrello_card_contains(name, template, created, word): whether the file
// name, the template name or the stored time as the card shows it holds `word` (already
// case-folded) without regard to letter case. One call per row, as the find panel asks
// it of every row on every keystroke.
void RegisterWordTokenizer(SqliteDatabase& db);
