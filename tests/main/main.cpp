#include "platform/widgets/ProgramStart.h"
#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// The main window runs on the offscreen platform.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // As the program starts: its look, so sizes are the ones users see, and Qt's texts in German.
    ProgramStart::Prepare(app);
    return RUN_ALL_TESTS();
}
