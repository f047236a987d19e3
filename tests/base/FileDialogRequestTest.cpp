#include "platform/base/FileDialogRequest.h"

#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// The saved name's extension where the dialog's own cases (the engine's save tests)
// do not reach: folders with dots, filters that name no extension.
TEST(FileDialogRequest, SaveNameLooksAtTheFileNameAndFallsBackToTheDefaultExtension)
{
    FileDialogRequest request;
    request.Filters = {QStringLiteral("Bilder|*.PNG;*.jpg"), QStringLiteral("Alles|*.*"), QStringLiteral("Ohne")};
    request.DefaultExt = QStringLiteral("jpg");
    struct Case
    {
        int filter;
        const char* accepted;
        const char* saved;
    };
    const Case cases[] = {
        {1, "/home/a.pdf/Pass", "/home/a.pdf/Pass.png"}, // a dot in the folder is no extension
        {1, "/home/a/Pass.png", "/home/a/Pass.png"},
        {1, "/home/a/.jpg", "/home/a/.jpg"},
        {2, "/home/a/Pass", "/home/a/Pass.jpg"}, // "*.*" names no extension
        {3, "/home/a/Pass.x", "/home/a/Pass.x.jpg"},
        {0, "/home/a/Pass", "/home/a/Pass.jpg"}, // no filter chosen
        {1, "/home/a/", "/home/a/"},
        // Blanks at either end of the name go before the extension is looked at.
        {1, "/home/a/bogen.jpg ", "/home/a/bogen.jpg"},
        {1, "/home/a/ bogen.jpg", "/home/a/bogen.jpg"},
        {1, "/home/a/ Pass \t", "/home/a/Pass.png"},
        {1, "/home/a/Pass. ", "/home/a/Pass.png"},
        {1, "/home/a/Pass .png", "/home/a/Pass .png"}, // blanks inside the name stay
        {1, "/home/a b/Pass", "/home/a b/Pass.png"},   // and those of the folder
        {1, "/home/a/   ", "/home/a/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(request.SaveName(QString::fromUtf8(c.accepted), c.filter), QString::fromUtf8(c.saved))
            << c.filter << " " << c.accepted;
    EXPECT_EQ(request.FilterExtensions(), (QStringList{QStringLiteral("png"), QStringLiteral("jpg")}));

    request.KeptExtensions = {QStringLiteral("jp2")};
    EXPECT_EQ(request.SaveName(QStringLiteral("/home/a/Pass.JP2"), 1), QStringLiteral("/home/a/Pass.JP2"));

    request.DefaultExt.clear();
    EXPECT_EQ(request.SaveName(QStringLiteral("/home/a/Pass"), 2), QStringLiteral("/home/a/Pass"));
}

} // namespace
