#include "tests/support/PrivateHome.h"

#include <gtest/gtest.h>

// The program under test runs in its own process; this one needs no application object.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
