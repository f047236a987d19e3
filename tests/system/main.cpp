#include "tests/support/PrivateHome.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// Folders and registry files follow the environment that each test's TempHome sets.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
