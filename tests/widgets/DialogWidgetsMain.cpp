#include "platform/widgets/ProgramStart.h"
#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <cstdio>
#include <gtest/gtest.h>

// The widget side of the dialog seam needs a widget application; the offscreen platform
// serves. Qt's own texts in German, as the program loads them.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (!ProgramStart::LoadQtTranslations(app)) {
        std::fprintf(stderr, "Qt's German translations are not installed (qt6-translations-l10n)\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
