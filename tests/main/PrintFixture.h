#pragma once

#include "engine/Data.h"
#include "platform/imaging/Picture.h"
#include "platform/view/LayeredView.h"
#include "tests/imagefiles/ImageFilesTestSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"
#include "ui/dialogs/BeforPrintDlgFm.h"
#include "ui/dialogs/PrintProfilDlg.h"
#include "ui/main/MainFm.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <memory>

// The main window with the two print-profile windows, as the program block makes
// them, and a sheet in the photo view.
class PrintFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TmainFm>();
        profilDlg = std::make_unique<TPrintProfilDlg>(window.get());
        profilDlg->Settings = BindPrintProfileSettings(*window->EinstellungenFm);
        chooser = std::make_unique<TBeforPrintDlgFm>(window.get());
        chooser->Settings = BindPrintProfileSettings(*window->EinstellungenFm);
    }
    void TearDown() override
    {
        chooser.reset();
        profilDlg.reset();
        window.reset();
    }

    TmainFm& W() { return *window; }

    // The sheet state with `sheet` in the view at its resolution.
    void ShowSheet(const Picture& sheet)
    {
        W().View().Layers(0).Bitmap = sheet;
        W().View().IO.Params.SetDpi(sheet.DpiX());
        W().IsLoad = W().IsCrop = true;
    }

    // The chooser's next answer: "Mit Profil drucken" with `profile` selected, or the
    // plain result `result`.
    void AnswerChooser(const QString& profile)
    {
        dialogs.ModalAnswers.push_back([profile](QDialog& w) {
            auto* list = static_cast<TBeforPrintDlgFm&>(w).lbProfiles;
            const auto found = list->findItems(profile, Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1) << profile.toStdString();
            if (found.isEmpty())
                return int(mrCancel);
            list->setCurrentItem(found.first());
            return int(mrYes);
        });
    }
    void AnswerChooser(int result)
    {
        dialogs.ModalAnswers.push_back([result](QDialog&) { return result; });
    }

    TempHome home;
    ScriptedDialogs dialogs;
    std::unique_ptr<TmainFm> window;
    std::unique_ptr<TPrintProfilDlg> profilDlg;
    std::unique_ptr<TBeforPrintDlgFm> chooser;
};
