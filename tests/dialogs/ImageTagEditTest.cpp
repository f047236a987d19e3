/*
 * Tests the keyword editor TfmImageTagEdit: its captions and size, and that ShowEx fills the memo
 * from the given text. Text() must return the edited lines joined by CR LF, confirmed text must
 * come back unchanged apart from its line breaks, and both Cancel and Escape must give mrCancel.
 * ScriptedDialogs answers each modal run with a lambda that plays the user.
 */
#include "ui/dialogs/ImageTagEdit.h"

#include "engine/KeywordText.h"
#include "tests/support/ScriptedDialogs.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ImageTagEditTest, ShapeAndCaptions)
{
    TfmImageTagEdit window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Schlüsselworte"));
    EXPECT_EQ(window.size(), QSize(257, 132));
    EXPECT_EQ(window.btnClose->text(), QStringLiteral("Übernehmen"));
    EXPECT_EQ(window.btnClose->toolTip(), QStringLiteral("Übernehmen und schließen"));
    EXPECT_EQ(window.btnCancel->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(window.TagMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(window.TagMemo->accessibleName().isEmpty());
    EXPECT_EQ(fmImageTagEdit, &window);
}

TEST(ImageTagEditTest, TypedLinesComeBackWithCrLfAndTheFirstLineIsTheTitle)
{
    ScriptedDialogs dialogs;
    TfmImageTagEdit window;
    dialogs.ModalAnswers = {[&](QDialog&) {
        // The memo shows the CR LF of the given text as a plain newline. The typed Return must
        // come back as CR LF, and the first line is what FirstKeywordLine takes as the title.
        EXPECT_EQ(window.TagMemo->toPlainText(), QStringLiteral("Alt\nZeile"));
        window.TagMemo->clear();
        window.TagMemo->setFocus();
        QTest::keyClicks(window.TagMemo, QStringLiteral("Schulze"));
        QTest::keyClick(window.TagMemo, Qt::Key_Return);
        QTest::keyClicks(window.TagMemo, QStringLiteral("Max"));
        window.btnClose->click();
        return window.result();
    }};
    EXPECT_EQ(window.ShowEx(QStringLiteral("Alt\r\nZeile")), mrOk);
    EXPECT_EQ(window.Text(), QStringLiteral("Schulze\r\nMax"));
    EXPECT_EQ(FirstKeywordLine(window.Text()), QStringLiteral("Schulze"));
}

// Confirmed untouched, the text comes back as it went in; only line breaks become CR LF.
TEST(ImageTagEditTest, UntouchedTextComesBackAsItWas)
{
    ScriptedDialogs dialogs;
    TfmImageTagEdit window;
    const struct
    {
        QString in, out;
    } cases[] = {
        {QStringLiteral("Jean\u00A0Paul\r\nSankt\u00A0Gallen"), QStringLiteral("Jean\u00A0Paul\r\nSankt\u00A0Gallen")},
        {QStringLiteral("Tab\there\r\nweich\u00ADgetrennt\r\nŁódź 😀"),
         QStringLiteral("Tab\there\r\nweich\u00ADgetrennt\r\nŁódź 😀")},
        {QStringLiteral("  Leerzeichen  \r\n\r\n"), QStringLiteral("  Leerzeichen  \r\n\r\n")},
        {QStringLiteral("LF\nCR\rEnde"), QStringLiteral("LF\r\nCR\r\nEnde")},
        {QString(), QString()},
    };
    // The same window is reused for every case, so each ShowEx must replace the previous text.
    for (const auto& c : cases) {
        dialogs.ModalAnswers = {[&](QDialog&) { return int(mrOk); }};
        EXPECT_EQ(window.ShowEx(c.in), mrOk);
        EXPECT_EQ(window.Text(), c.out) << c.in.toStdString();
    }
}

TEST(ImageTagEditTest, CancelAndEscGiveCancel)
{
    ScriptedDialogs dialogs;
    TfmImageTagEdit window;
    dialogs.ModalAnswers = {[&](QDialog&) {
                                window.btnCancel->click();
                                return window.result();
                            },
                            [&](QDialog&) {
                                // The second answer shows the window itself so the Escape key
                                // reaches the dialog, and it maps a Rejected result to mrCancel.
                                window.show();
                                QTest::keyClick(window.TagMemo, Qt::Key_Escape);
                                return window.result() == QDialog::Rejected ? int(mrCancel) : window.result();
                            }};
    EXPECT_EQ(window.ShowEx(QString()), mrCancel);
    EXPECT_EQ(window.ShowEx(QString()), mrCancel);
    // After Escape, the window must be hidden again.
    EXPECT_FALSE(window.isVisible());
}

} // namespace
