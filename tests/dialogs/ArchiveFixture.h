#pragma once

#include "engine/Data.h"
#include "engine/KeywordText.h"
#include "platform/db/ArchiveTable.h"
#include "platform/view/LayeredView.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempHome.h"
#include "ui/dialogs/ImageTagEdit.h"
#include "ui/dialogs/ImgSearch.h"

#include <QDir>

#include <gtest/gtest.h>

// An engine with its archive database in a temporary home, an archive folder, and the
// keyword editor and the archive window as the program block makes them.
class ArchiveFixture : public ::testing::Test
{
protected:
    TempHome home;
    ScriptedDialogs dialogs;
    TData data;
    TfmImageTagEdit tagEdit;
    TfmImgSearch search;
    QString archive = home.Root() + QStringLiteral("/Archiv");

    void SetUp() override
    {
        data.InitSystem();
        data.KeywordEditor = &tagEdit;
        ASSERT_TRUE(QDir().mkpath(archive));
    }

    // Archives a picture of one colour with the keyword text; returns its row ID.
    std::int64_t Archive(const QString& keywords, QColor color = QColor(180, 140, 120))
    {
        LayeredView view;
        view.IEBitmap() = LayerBitmap(Picture(280, 360, color));
        view.IO.Params.SetDpi(300);
        data.MaskName = QStringLiteral("Reisepass.qjx");
        data.SaveImageToArchiv(view, archive, keywords, FirstKeywordLine(keywords));
        return data.ImgTable->CurrentID;
    }

    QString FileOf(std::int64_t id)
    {
        const auto row = data.ImgTable->Read(id);
        return archive + "/" + row->ImgAblage + "/" + row->ImgName;
    }
};
