/*
 * Runs every registered Google Test while a PrivateHome stays alive.
 */
#include "tests/support/PrivateHome.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
