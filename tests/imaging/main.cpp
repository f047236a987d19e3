#include "platform/imaging/ParallelRows.h"
#include "tests/support/PrivateHome.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstring>

// Image tests need a GUI application for fonts and painting; the offscreen platform serves.
// --every-picture-in-bands splits even the smallest picture into bands.
int main(int argc, char** argv)
{
    PrivateHome home;
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--every-picture-in-bands") == 0)
            proc::MinPixelsPerBand = 1;
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
