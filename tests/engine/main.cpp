#include "tests/support/PrivateHome.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// Templates are drawn with QPainter (the offscreen platform serves); folders and
// registry files follow the environment that each test's TempHome sets.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
