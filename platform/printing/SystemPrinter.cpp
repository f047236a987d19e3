/*
 * Implements PrinterObject on the QPrinter from CurrentPrinter() and the CUPS queues. DeviceMode
 * reads the printer through ReadSettings and encodes the result. SetPrinter decodes a block,
 * selects the queue, resets it with ApplyDefaults and then lays on what ApplySettings accepts.
 * Sizes are kept in tenths of a millimetre and numbers are clamped to 16 bits. The queue's
 * supported values decide which stored settings take effect.
 */
#include "platform/printing/SystemPrinter.h"

#include "platform/printing/PrintQueues.h"
#include "platform/printing/Printer.h"
#include "platform/base/Error.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include <limits>

namespace {

std::int16_t Short(double value)
{
    // Rounds, then clamps to the int16 range: 40000 becomes 32767 and 12.6 becomes 13.
    return std::int16_t(qBound<double>(std::numeric_limits<std::int16_t>::min(), qRound(value),
                                       std::numeric_limits<std::int16_t>::max()));
}

std::int16_t DuplexCode(QPrinter::DuplexMode mode)
{
    switch (mode) {
    case QPrinter::DuplexNone: return DeviceMode::Simplex;
    case QPrinter::DuplexShortSide: return DeviceMode::DuplexShortEdge;
    // DuplexAuto is stored as long edge, like DuplexLongSide.
    case QPrinter::DuplexAuto:
    case QPrinter::DuplexLongSide: break;
    }
    return DeviceMode::DuplexLongEdge;
}

QPrinter::DuplexMode DuplexMode(std::int16_t code)
{
    switch (code) {
    case DeviceMode::DuplexLongEdge: return QPrinter::DuplexLongSide;
    case DeviceMode::DuplexShortEdge: return QPrinter::DuplexShortSide;
    // Any other code, Simplex included, reads back as no duplex.
    default: return QPrinter::DuplexNone;
    }
}

// The stored paper as one of the queue's sizes: by its paper number, else by its
// measures; nothing when the queue has no such paper.
std::optional<QPageSize> OfferedPaper(const DeviceMode& dm, const QPrinterInfo& queue)
{
    QPageSize wanted;
    // The paper number is tried first. When it is unset, zero or negative, or gives no valid size,
    // the code falls through to the measures.
    if (dm.Has(DeviceMode::fPaperSize) && dm.PaperSize > 0)
        wanted = QPageSize(QPageSize::id(dm.PaperSize));
    if (!wanted.isValid() && dm.Has(DeviceMode::fPaperWidth) && dm.Has(DeviceMode::fPaperLength) && dm.PaperWidth > 0 &&
        dm.PaperLength > 0)
        wanted = QPageSize(QSizeF(dm.PaperWidth / 10.0, dm.PaperLength / 10.0), QPageSize::Millimeter, QString(),
                           QPageSize::FuzzyMatch);
    if (!wanted.isValid())
        return std::nullopt;
    for (const QPageSize& offered : queue.supportedPageSizes())
        if (offered.isEquivalentTo(wanted) || (offered.id() == wanted.id() && wanted.id() != QPageSize::Custom))
            return offered;
    return std::nullopt;
}

} // namespace

QString SystemPrinter::Device() const { return CurrentPrinter().printerName(); }

QString SystemPrinter::Driver() const
{
    const QString name = Device();
    return name.isEmpty() ? QString() : QPrinterInfo::printerInfo(name).makeAndModel();
}

QString SystemPrinter::Port() const
{
    const auto queue = FindPrintQueue(Device());
    return queue ? queue->DeviceUri : QString();
}

QByteArray SystemPrinter::DeviceMode() const
{
    const QPrinter& printer = CurrentPrinter();
    if (printer.printerName().isEmpty())
        return {};
    return ReadSettings(printer).Encode();
}

void SystemPrinter::SetPrinter(const QString& device, const QByteArray& deviceMode)
{
    const auto queue = FindPrintQueue(device);
    if (!queue)
        throw Error(QStringLiteral("Der Drucker \"%1\" ist nicht eingerichtet.").arg(device));
    // Read before anything changes, so a damaged block leaves the printer as it was.
    std::optional<::DeviceMode> dm;
    if (!deviceMode.isEmpty())
        dm = ::DeviceMode::Decode(deviceMode);

    QPrinter& printer = CurrentPrinter();
    // Clearing the output file name before choosing the queue sends jobs to the printer, not to a
    // file.
    printer.setOutputFileName(QString());
    printer.setPrinterName(device);
    // Defaults come first, so nothing of the earlier queue's settings survives where the block is
    // silent or the queue refuses a value.
    ApplyDefaults(printer, queue->Info);
    if (dm)
        ApplySettings(printer, *dm, queue->Info);
}

DeviceMode SystemPrinter::ReadSettings(const QPrinter& printer)
{
    using DM = ::DeviceMode;
    DM dm;
    dm.DeviceName = printer.printerName();
    // Every field this function fills is marked present, so ApplySettings considers each of them.
    dm.Fields = DM::fOrientation | DM::fPaperSize | DM::fPaperLength | DM::fPaperWidth | DM::fCopies |
                DM::fPrintQuality | DM::fColor | DM::fDuplex | DM::fYResolution | DM::fCollate | DM::fFormName;
    const QPageLayout layout = printer.pageLayout();
    dm.Orientation = layout.orientation() == QPageLayout::Landscape ? DM::Landscape : DM::Portrait;
    const QPageSize paper = layout.pageSize();
    // windowsId gives the paper number. Measures are stored in tenths of a millimetre, so a width
    // of 210 mm becomes 2100.
    dm.PaperSize = Short(paper.windowsId());
    const QSizeF mm = paper.size(QPageSize::Millimeter);
    dm.PaperWidth = Short(mm.width() * 10);
    dm.PaperLength = Short(mm.height() * 10);
    dm.FormName = paper.name();
    dm.Copies = Short(printer.copyCount());
    dm.PrintQuality = dm.YResolution = Short(printer.resolution());
    dm.ColorMode = printer.colorMode() == QPrinter::GrayScale ? DM::Monochrome : DM::Color;
    dm.Duplex = DuplexCode(printer.duplex());
    dm.Collate = printer.collateCopies() ? 1 : 0;
    dm.Options = JobOptions(printer);
    return dm;
}

void SystemPrinter::ApplyDefaults(QPrinter& printer, const QPrinterInfo& queue)
{
    // Job options of the earlier queue are dropped before the defaults are set.
    SetJobOptions(printer, {});
    printer.setPageOrientation(QPageLayout::Portrait);
    // An invalid default page size leaves the printer's paper as it is.
    if (queue.defaultPageSize().isValid())
        printer.setPageSize(queue.defaultPageSize());
    printer.setColorMode(queue.defaultColorMode());
    printer.setDuplex(queue.defaultDuplexMode());
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
}

void SystemPrinter::ApplySettings(QPrinter& printer, const ::DeviceMode& dm, const QPrinterInfo& queue)
{
    using DM = ::DeviceMode;
    if (const auto paper = OfferedPaper(dm, queue))
        printer.setPageSize(*paper);
    if (dm.Has(DM::fOrientation))
        printer.setPageOrientation(dm.Orientation == DM::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (dm.Has(DM::fColor)) {
        const auto mode = dm.ColorMode == DM::Monochrome ? QPrinter::GrayScale : QPrinter::Color;
        if (queue.supportedColorModes().contains(mode))
            printer.setColorMode(mode);
    }
    // Duplex is checked after translating it back: a stored short-edge code applies only if the
    // queue lists DuplexShortSide.
    if (dm.Has(DM::fDuplex) && queue.supportedDuplexModes().contains(DuplexMode(dm.Duplex)))
        printer.setDuplex(DuplexMode(dm.Duplex));
    if (dm.Has(DM::fPrintQuality) && queue.supportedResolutions().contains(dm.PrintQuality))
        printer.setResolution(dm.PrintQuality);
    // Zero or negative copy counts are ignored.
    if (dm.Has(DM::fCopies) && dm.Copies > 0)
        printer.setCopyCount(dm.Copies);
    if (dm.Has(DM::fCollate))
        printer.setCollateCopies(dm.Collate != 0);
    // Options are set last, exactly as stored, without any check against the queue.
    SetJobOptions(printer, dm.Options);
}
