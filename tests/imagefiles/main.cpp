#include "tests/support/PrivateHome.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Image tests need a GUI application for fonts and painting; the offscreen platform serves.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
