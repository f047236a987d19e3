/*
 * Checks PanelStatusBar's panel geometry and the middle-elided text of its stretching panel, while
 * PanelText keeps the full text. It also checks that only a panel added as clickable emits
 * PanelClicked, with its index.
 */
#include "platform/widgets/PanelStatusBar.h"

#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

// The main window's layout: a fixed caption, the stretching file panel, a clickable notice.
void AddMainWindowPanels(PanelStatusBar& bar)
{
    bar.AddPanel(40, QStringLiteral("Datei"));
    // Width 0 makes this the panel that takes the room the fixed panels leave.
    bar.AddPanel(0);
    bar.AddPanel(150, QStringLiteral("Hinweis"), true);
    bar.resize(500, bar.height());
}

TEST(PanelStatusBar, LongPathIsShortenedInItsMiddleAndFixedPanelsKeepTheirWidth)
{
    PanelStatusBar bar;
    AddMainWindowPanels(bar);

    EXPECT_EQ(bar.PanelRect(0).width(), 40);
    // The stretching panel gets 500 - 40 - 150 = 310; each panel is 20 high.
    EXPECT_EQ(bar.PanelRect(1), QRect(40, 0, 310, 20));
    EXPECT_EQ(bar.PanelRect(2), QRect(350, 0, 150, 20));

    const QString path =
        QStringLiteral("/home/anna/Bilder/") + QString(80, QLatin1Char('x')) + QStringLiteral("/passfoto.jpg");
    bar.SetPanelText(1, path);
    const QString shown = bar.ShownText(1);
    EXPECT_LT(shown.size(), path.size());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/anna"))) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("passfoto.jpg"))) << qPrintable(shown);
    EXPECT_EQ(bar.PanelText(1), path);
}

TEST(PanelStatusBar, OnlyAClickablePanelReportsClicks)
{
    PanelStatusBar bar;
    AddMainWindowPanels(bar);
    bar.show();
    QSignalSpy clicks(&bar, &PanelStatusBar::PanelClicked);

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(clicks.size(), 0);
    // x = 420 lies in the clickable panel's 350..499, so one click with index 2 arrives.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(420, 10));
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 2);
}

} // namespace
