#pragma once

#include <QString>

class SqliteDatabase;

// The name under which the keyword index finds our word rules (WordRules.h).
inline const QString WordTokenizerName = QStringLiteral("kadrello_words");

// Makes the word rules known to the connection as a full-text tokenizer.
void RegisterWordTokenizer(SqliteDatabase& db);
