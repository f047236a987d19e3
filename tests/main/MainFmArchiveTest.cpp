/*
 * Drives the main window's archive search in a temporary home. Pictures are archived through Data
 * into an Archiv folder, and ScriptedDialogs answers the dialogs and records every message. The
 * tests cover a missing archive setting, opening a found photo as a print sheet, undo after that
 * opening, and an archived entry whose file is gone.
 */
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "platform/base/Action.h"
#include "platform/db/ArchiveTable.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/view/LayeredView.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"
#include "ui/dialogs/ImageTagEdit.h"
#include "ui/dialogs/ImgSearch.h"
#include "ui/settings/EinstellungenFm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

class MainFmArchiveTest : public ::testing::Test
{
protected:
    TempHome home;
    ScriptedDialogs dialogs;
    TmainFm window;
    TfmImageTagEdit tagEdit;
    TfmImgSearch search;
    // The folder lives under the temporary home, and SetUp creates it before each test.
    QString archive = home.Root() + QStringLiteral("/Archiv");

    void SetUp() override { ASSERT_TRUE(QDir().mkpath(archive)); }

    void ArchiveOne()
    {
        LayeredView view;
        view.IEBitmap() = LayerBitmap(Picture(140, 180, QColor(10, 120, 200)));
        // Archives a flat 140 x 180 picture under the name Eins.
        Data->SaveImageToArchiv(view, archive, QStringLiteral("Eins"), QStringLiteral("Eins"));
    }
};

TEST_F(MainFmArchiveTest, WithoutAnArchiveFolderOnlyTheMessageIsShown)
{
    window.EinstellungenFm->ImageDestinationDir->clear();
    window.acSearchArchivExecute(window.acSearchArchiv);
    EXPECT_EQ(dialogs.Messages,
              QStringList{QStringLiteral("Sie haben kein Bilddatenbankverzeichnis in den Einstellungen angegeben")});
    EXPECT_EQ(dialogs.Kinds(), QStringList{QStringLiteral("ShowMessage")});
}

TEST_F(MainFmArchiveTest, TheChosenPhotoIsOpenedAsASheet)
{
    window.EinstellungenFm->ImageDestinationDir->setText(archive);
    ArchiveOne();
    // The search dialog's answer presses its print action and returns the result that action left
    // on the dialog.
    dialogs.ModalAnswers = {[&](QDialog&) {
        search.acPrintImg->trigger();
        return search.result();
    }};
    window.acSearchArchivExecute(window.acSearchArchiv);
    EXPECT_TRUE(window.IsCrop);
    EXPECT_TRUE(window.IsLoad);
    EXPECT_GE(window.View().IEBitmap().Width(), 140);
}

// "Rückgängig" after "zum Druck öffnen" gives back the archived picture as it was
// archived, its print resolution included: saved, it has the size it was archived at.
TEST_F(MainFmArchiveTest, UndoAfterOpeningForPrintKeepsThePrintResolution)
{
    window.EinstellungenFm->ImageDestinationDir->setText(archive);
    {
        LayeredView view;
        view.IEBitmap() = LayerBitmap(Picture(374, 476, QColor(10, 120, 200)));
        view.IO.Params.SetDpi(254);
        Data->SaveImageToArchiv(view, archive, QStringLiteral("Eins"), QStringLiteral("Eins"));
    }
    // The sheet must be 4 x 374 = 1496 pixels wide, so this format puts four copies of the picture
    // across.
    window.dxBarComboFormat->setCurrentIndex(0); // "2 x 4"
    dialogs.ModalAnswers = {[&](QDialog&) {
        search.acPrintImg->trigger();
        return search.result();
    }};
    window.acSearchArchivExecute(window.acSearchArchiv);
    ASSERT_EQ(window.View().IEBitmap().Width(), 4 * 374);
    // One undo must bring back the single archived picture at its own 374 pixels, not the sheet.
    ASSERT_TRUE(window.acUndo->Execute());
    ASSERT_EQ(window.View().IEBitmap().Width(), 374);

    const QString saved = home.Root() + QStringLiteral("/bogen.jpg");
    dialogs.FileAnswers = {saved};
    // The save dialog gets the path under the home and filter answer 1. The reloaded file must
    // keep both the size and the 254 dpi.
    dialogs.FilterAnswers = {1};
    ASSERT_TRUE(window.acSave->Execute());
    Picture back;
    IOParams io;
    ImageIO::LoadFromFileAuto(saved, back, io);
    EXPECT_EQ(back.Width(), 374);
    EXPECT_EQ(io.DpiX, 254);
    EXPECT_EQ(io.DpiY, 254);
    EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join(u'\n').toStdString();
}

TEST_F(MainFmArchiveTest, AMissingFileOpensNothing)
{
    window.EinstellungenFm->ImageDestinationDir->setText(archive);
    ArchiveOne();
    const auto row = Data->ImgTable->Current();
    // Deletes the file under the storage subfolder and name that the current table row records;
    // the row itself stays.
    ASSERT_TRUE(QFile::remove(archive + "/" + row->ImgAblage + "/" + row->ImgName));
    dialogs.ModalAnswers = {[&](QDialog&) { return int(mrOk); }};
    window.acSearchArchivExecute(window.acSearchArchiv);
    EXPECT_FALSE(window.IsCrop);
    // Nothing is opened, and exactly one message reports the failure.
    EXPECT_EQ(dialogs.Messages.size(), 1);
}

} // namespace
