#include "platform/widgets/ShellScheme.h"
#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// The dialogs run on the offscreen platform.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The program's own look, so sizes are the ones users see.
    ShellScheme::ApplyLight(app);
    return RUN_ALL_TESTS();
}
