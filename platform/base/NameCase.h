#pragma once

#include <QString>

// Letter case of names (profile names, INI sections and keys) one character at a time,
// by each character's own capital. A character without a single-character capital
// keeps its form: "ß" stays "ß", where a whole-text upper case makes "SS" of it and
// the name no longer finds what was stored under it.
namespace NameCase {

QString Upper(const QString& name);

// The same name, letter case aside: each character's capital, folded, agrees. The
// folding makes one letter of the forms whose capitals differ although they are one
// letter: "ẞ" and "ß" (the capital of "ß" is "ß" itself), "K" and the Kelvin sign.
bool Same(const QString& a, const QString& b);

} // namespace NameCase
