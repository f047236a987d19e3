#include "platform/widgets/ProgramStart.h"
#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // As the program starts, so the windows show the texts users see.
    ProgramStart::Prepare(app);
    return RUN_ALL_TESTS();
}
