#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// Actions and the seam's message types want an application object; the offscreen
// platform serves.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
