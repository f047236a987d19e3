#include <QApplication>
#include <gtest/gtest.h>

// The view's window test needs a widget application; the offscreen platform serves.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
