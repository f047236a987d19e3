#include "tests/support/PrivateHome.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

// The card model decodes nothing, but the archive's thumbnails are made with Qt's painter.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
