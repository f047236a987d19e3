/*
 * Checks the about dialog TfmAbout: its title, size, white background, captions, read-only address
 * text, and the link label's accessible name, underline and hand cursor. It also checks that OK
 * closes the dialog with mrCancel, and that the link and the update button hand the web address
 * and then the download address to the system's URL handler.
 */
#include "ui/dialogs/About.h"

#include "engine/Maker.h"
#include "platform/base/ModalResult.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Takes the addresses the system would hand to the browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL passed to Open, in the order the dialog asked for them.
    QList<QUrl> Opened;
public slots:
    void Open(const QUrl& url) { Opened << url; }
};

TEST(AboutTest, ShapeAndContents)
{
    TfmAbout about;
    // Building the dialog must also set the global fmAbout to it.
    EXPECT_EQ(fmAbout, &about);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Über Kadrello"));
    EXPECT_EQ(about.size(), QSize(561, 337));
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(about.cxLabel3->text(), QStringLiteral("Biometrische Kadrello Professionell"));
    EXPECT_TRUE(about.cxLabel3->font().bold());
    EXPECT_TRUE(about.cxMemo1->isReadOnly());
    for (const QString& part : {MakerName, MakerStreet, MakerCity, MakerPhone})
        EXPECT_TRUE(about.cxMemo1->toPlainText().contains(part)) << part.toStdString();
    EXPECT_EQ(about.cxLabel1->text(), MakerWebAddress);
    QAccessibleInterface* link = QAccessible::queryAccessibleInterface(about.cxLabel1);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(QAccessible::Name), MakerWebAddress);
    EXPECT_TRUE(about.cxLabel1->font().underline());
    EXPECT_EQ(about.cxLabel1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(about.btnUpdate->text(), QStringLiteral("Nach Updates suchen"));

    // Clicking OK must close the dialog with mrCancel as its result.
    about.btnOK->click();
    EXPECT_EQ(about.result(), int(mrCancel));
}

TEST(AboutTest, BothAddressesGoToTheBrowser)
{
    UrlCatcher catcher;
    // Registering the catcher for https makes QDesktopServices send the URLs to its Open slot
    // instead of a browser. The handler is removed before the checks, so a failed check cannot
    // leave it pointing at the catcher once the catcher is destroyed.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    TfmAbout about;
    QTest::mouseClick(about.cxLabel1, Qt::LeftButton);
    about.btnUpdate->click();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.Opened.size(), 2);
    EXPECT_EQ(catcher.Opened[0], QUrl(MakerWebAddress));
    EXPECT_EQ(catcher.Opened[1], QUrl(MakerDownloadAddress));
}

} // namespace

#include "AboutTest.moc"
