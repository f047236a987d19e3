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
    for (const char* name : {"Passbild groß", "straße", "Ärzte", "ﬁx", "İstanbul", "ǆ"}) {
        const QString n = QString::fromUtf8(name);
        EXPECT_TRUE(NameCase::Same(NameCase::Upper(n), n)) << name;
    }
    EXPECT_FALSE(NameCase::Same(QStringLiteral("Straße"), QStringLiteral("STRASSE")));
    EXPECT_FALSE(NameCase::Same(QStringLiteral("A4"), QStringLiteral("A4 ")));
}

} // namespace
