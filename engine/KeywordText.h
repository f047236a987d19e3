#pragma once

#include <QString>

// The keyword text as the keyword editor gives it: one keyword per line, lines
// separated by CR LF.

// The title: the text up to the first line break; empty text for an empty memo.
QString FirstKeywordLine(const QString& keyWords);
// The keywords item of a file: every CR LF pair replaced by ","; a lone CR or LF stays.
QString KeywordsForIptc(const QString& keyWords);
