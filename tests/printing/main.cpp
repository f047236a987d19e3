#include "tests/support/PrivateHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// The set-up dialog runs on the offscreen platform; the printer talks to CUPS.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
