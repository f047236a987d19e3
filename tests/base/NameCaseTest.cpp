#include "platform/base/NameCase.h"

#include <gtest/gtest.h>

namespace {

TEST(NameCaseTest, UpperCaseIsTakenOneCharacterAtATime)
{
    const struct
    {
        const char* name;
        const char* upper;
    } cases[] = {
        {"Passbild groß", "PASSBILD GROß"}, // no single capital: stays, where toUpper gives "SS"
        {"Ärzte öffnen", "ÄRZTE ÖFFNEN"},
        {"ﬁx", "ﬁX"},                             // a ligature likewise
        {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"}, // a letter beyond 16 bits (Deseret)
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameCase::Upper(QString::fromUtf8(c.name)), QString::fromUtf8(c.upper)) << c.name;
}

TEST(NameCaseTest, AnUpperCasedNameIsTheSameName)
{
    for (const char* name : {"Passbild groß", "straße", "STRAẞE", "Ärzte", "ﬁx", "İstanbul", "ǆ", "ıslak"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_TRUE(NameCase::Same(NameCase::Upper(n), n)) << name;
    }
    EXPECT_FALSE(NameCase::Same(QStringLiteral("Straße"), QStringLiteral("STRASSE")));
    EXPECT_FALSE(NameCase::Same(QStringLiteral("A4"), QStringLiteral("A4 ")));
}

TEST(NameCaseTest, OneLetterInEveryFormIsTheSameName)
{
    const struct
    {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"STRAẞE", "Straße", true}, // the capital sharp s, whose small letter's capital is "ß" itself
        {"straẞe", "STRAßE", true},
        {"ẞ", "ß", true},
        {"STRAẞE", "STRASSE", false}, // two letters are another name
        {"ß", "ss", false},
        {"\u212A", "k", true}, // the Kelvin sign is a capital K
        {"ı", "I", true},      // dotless i and its capital
        {"Ärzte", "ärzte", true},
        {"Ärzte", "Arzte", false},
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true}, // beyond 16 bits (Deseret)
    };
    for (const auto& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        EXPECT_EQ(NameCase::Same(a, b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(NameCase::Same(b, a), c.same) << c.b << " / " << c.a;
    }
}

} // namespace
