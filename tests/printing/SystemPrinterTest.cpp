/*
 * Tests SystemPrinter against a PDF print queue. Each test starts from SetPrinter(queue, {}),
 * which selects the queue with its defaults, and then reads the result through CurrentPrinter().
 * DeviceMode() serialises the current settings into a byte block; DeviceMode::Decode and Encode
 * turn such a block into fields and back, and SetPrinter with a block applies it. Tests skip when
 * PdfQueue::Missing() gives a reason.
 */
#include "platform/printing/SystemPrinter.h"

#include "platform/printing/Printer.h"
#include "platform/base/Error.h"
#include "tests/support/PdfQueue.h"

#include <QPageLayout>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

class SystemPrinterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const QString why = PdfQueue::Missing(); !why.isEmpty())
            GTEST_SKIP() << why.toStdString();
        printer.SetPrinter(queue, {});
    }

    QPrinter& P() { return CurrentPrinter(); }
    // Page size id of the current printer's layout, the form in which every paper check compares.
    QPageSize::PageSizeId Paper() { return P().pageLayout().pageSize().id(); }

    // Filled at construction, before SetUp selects it.
    QString queue = PdfQueue::Name();
    SystemPrinter printer;
};

TEST_F(SystemPrinterTest, NamesTheQueueItsMakeAndModelAndItsDeviceUri)
{
    EXPECT_EQ(printer.Device(), queue);
    EXPECT_EQ(printer.Driver(), QStringLiteral("Generic CUPS-PDF Printer (w/ options)"));
    EXPECT_EQ(printer.Port(), QStringLiteral("cups-pdf:/kadrello"));
    // The block the printer produces decodes to the queue name as its device name.
    const DeviceMode dm = DeviceMode::Decode(printer.DeviceMode());
    EXPECT_EQ(dm.DeviceName, queue);
    EXPECT_EQ(dm.PaperSize, 9) << "the queue's default paper is A4";
}

TEST_F(SystemPrinterTest, SettingsBlockBringsBackWhatWasChosen)
{
    P().setPageSize(QPageSize(QPageSize::A5));
    P().setPageOrientation(QPageLayout::Landscape);
    P().setCopyCount(2);
    SetJobOption(P(), QStringLiteral("print-color-mode"), QStringLiteral("monochrome"));
    const QByteArray block = printer.DeviceMode();

    // Resetting with an empty block first proves the defaults come back, so the restore below is
    // what brings the values back and not leftovers.
    printer.SetPrinter(queue, {});
    EXPECT_EQ(Paper(), QPageSize::A4);
    EXPECT_EQ(P().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(JobOptions(P()).isEmpty());

    // All four settings return from the block, the job option as one "key=value" entry.
    printer.SetPrinter(queue, block);
    EXPECT_EQ(Paper(), QPageSize::A5);
    EXPECT_EQ(P().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(P().copyCount(), 2);
    EXPECT_EQ(JobOptions(P()), QStringList{QStringLiteral("print-color-mode=monochrome")});
}

TEST_F(SystemPrinterTest, WhatTheQueueDoesNotOfferIsLeftOut)
{
    // Starts from a valid decoded block, then sets fields the queue cannot match together with an
    // orientation it does offer.
    DeviceMode dm = DeviceMode::Decode(printer.DeviceMode());
    dm.PaperSize = 0;
    dm.PaperWidth = 1234; // no such paper
    dm.PaperLength = 567;
    dm.PrintQuality = 7777;
    dm.Orientation = DeviceMode::Landscape;
    printer.SetPrinter(queue, dm.Encode());
    // The unmatched paper falls back to the queue default and the quality is not taken as a
    // resolution, while the landscape orientation still applies: a bad field is dropped on its own
    // rather than rejecting the block.
    EXPECT_EQ(Paper(), QPageSize::A4);
    EXPECT_NE(P().resolution(), 7777);
    EXPECT_EQ(P().pageLayout().orientation(), QPageLayout::Landscape);
}

TEST_F(SystemPrinterTest, UnknownQueueOrDamagedBlockChangesNothing)
{
    // A5 is set first so that any reset to the queue defaults would show.
    P().setPageSize(QPageSize(QPageSize::A5));
    EXPECT_THROW(printer.SetPrinter(QStringLiteral("Kadrello_gibt_es_nicht"), {}), Error);
    // A hundred bytes of 0x01 do not decode as a settings block.
    EXPECT_THROW(printer.SetPrinter(queue, QByteArray(100, '\1')), Error);
    // After both failures queue and paper are unchanged, so SetPrinter throws before it touches
    // the printer.
    EXPECT_EQ(P().printerName(), queue);
    EXPECT_EQ(Paper(), QPageSize::A5);
}

} // namespace
