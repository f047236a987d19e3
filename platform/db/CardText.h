#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

// What the find panel searches in a card: its texts as the card shows them (keywords,
// file name, template name, date and time), case-folded as the word rules fold words,
// so umlauts and letters beyond Latin-1 are found without regard to case.
namespace CardText {

// Where a typed word ends. The fields of a card text are joined with a line break, one
// of these, so no typed word can run from one field into the next.
bool IsSpace(char32_t c);

// The folded text of one card from its stored columns (UTF-8, damaged bytes read as the
// card shows them; the time as stored, "yyyy-MM-dd HH:mm:ss", shown as
// "dd.MM.yyyy HH:mm:ss").
std::string Build(std::string_view tags, std::string_view name, std::string_view type, std::string_view storedTime);

// The stored time as the card shows it; empty for text of another shape, which a card
// shows as no time either.
std::string_view ShownTime(std::string_view stored, char (&shown)[19]);

// The words typed into the find panel, folded: runs of characters without white space,
// or what stands between double quotes (so "Anna Lena" is one word with its space); a
// quote itself belongs to no word. A word keeps its dots, colons and hyphens:
// "17.12.2026" and "21:01:17" are one word each.
QStringList TypedWords(const QString& typed);

// The number of characters (code points) of a UTF-8 text.
int Length(std::string_view utf8);

} // namespace CardText
