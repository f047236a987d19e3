/*
 * Drives WidgetDialogs against real Qt dialogs. Before each blocking call, a zero-delay timer is
 * armed; it fires once the dialog's own event loop runs, finds the active modal widget, records
 * its title and presses a button or ends it. OnNextModal must therefore be called before the
 * dialog method, because that method does not return until the window closes. The tests cover the
 * caption and button-to-result mapping of Confirm and ShowError, InputQuery leaving the passed
 * value alone on cancel, ShowModal's result, and the conversion of filter entries to Qt name
 * filters.
 */
#include "platform/vcl/WidgetDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Works the next modal window as soon as the loop runs; notes its caption.
void OnNextModal(std::function<void(QWidget&)> act, QString* caption = nullptr)
{
    // A zero timeout fires only when an event loop processes events, which here is the modal
    // dialog's own loop. An ASSERT inside the lambda leaves only the lambda, not the test.
    QTimer::singleShot(0, qApp, [act = std::move(act), caption] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        if (caption)
            *caption = modal->windowTitle();
        act(*modal);
    });
}

// The cast assumes the modal window is a QMessageBox that has the requested button.
void Press(QWidget& box, QMessageBox::StandardButton which) { static_cast<QMessageBox&>(box).button(which)->click(); }

class WidgetDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { QGuiApplication::setApplicationDisplayName(QStringLiteral("Biometrische Kadrello Prof")); }
    WidgetDialogs dialogs;
};

TEST_F(WidgetDialogsTest, BoxesCarryTheApplicationTitleAndMapTheirButtons)
{
    struct Case
    {
        QMessageBox::StandardButton press;
        int result;
    };
    // Each pass checks one button: Yes must give mrYes and No must give mrNo. Both passes also
    // check the caption.
    for (const Case& c : {Case{QMessageBox::Yes, mrYes}, Case{QMessageBox::No, mrNo}}) {
        QString caption;
        OnNextModal([&](QWidget& box) { Press(box, c.press); }, &caption);
        EXPECT_EQ(dialogs.Confirm(QStringLiteral("Wirklich löschen?"), true), c.result);
        EXPECT_EQ(caption, QStringLiteral("Biometrische Kadrello Prof"));
    }
    QString caption;
    OnNextModal([](QWidget& box) { Press(box, QMessageBox::Ok); }, &caption);
    dialogs.ShowError(QStringLiteral("Fehler"));
    EXPECT_EQ(caption, QStringLiteral("Biometrische Kadrello Prof"));
}

TEST_F(WidgetDialogsTest, InputQueryKeepsTheProposalWhenCancelled)
{
    QString value = QStringLiteral("Standard Profile");
    OnNextModal([](QWidget& w) { static_cast<QInputDialog&>(w).reject(); });
    EXPECT_FALSE(dialogs.InputQuery(QStringLiteral("Profil"), QStringLiteral("Name"), value));
    EXPECT_EQ(value, QStringLiteral("Standard Profile"));

    OnNextModal([](QWidget& w) {
        auto& input = static_cast<QInputDialog&>(w);
        input.setTextValue(QStringLiteral("Neu"));
        input.accept();
    });
    EXPECT_TRUE(dialogs.InputQuery(QStringLiteral("Profil"), QStringLiteral("Name"), value));
    EXPECT_EQ(value, QStringLiteral("Neu"));
}

TEST_F(WidgetDialogsTest, ShowModalGivesTheWindowsResult)
{
    QDialog window;
    // done() with mrYes passes that code straight through; reject() must come back as mrCancel.
    OnNextModal([](QWidget& w) { static_cast<QDialog&>(w).done(mrYes); });
    EXPECT_EQ(dialogs.ShowModal(window), mrYes);
    OnNextModal([](QWidget& w) { static_cast<QDialog&>(w).reject(); });
    EXPECT_EQ(dialogs.ShowModal(window), mrCancel);
}

TEST(WidgetDialogs, FilterEntriesBecomeQtNameFilters)
{
    struct Case
    {
        const char* entry;
        const char* filter;
    };
    // An entry is "description|patterns". Semicolons become spaces, each pattern gains an
    // upper-case twin, a description without a pattern list gets one added, and "*" stays alone.
    const Case cases[] = {
        {"GIF-Bild (*.gif)|*.gif", "GIF-Bild (*.gif *.GIF)"},
        {"Alle (*.png;*.jpg)|*.png;*.jpg", "Alle (*.png *.PNG *.jpg *.JPG)"},
        {"Kurven|*.acv", "Kurven (*.acv *.ACV)"},
        {"Alles|*", "Alles (*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WidgetDialogs::NameFilter(QString::fromUtf8(c.entry)), QString::fromUtf8(c.filter)) << c.entry;
}

} // namespace
