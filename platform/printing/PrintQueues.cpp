/*
 * Lists the queues Qt knows and adds to each the device URI, which DeviceUriOf asks CUPS for by
 * queue name. PrintQueues and FindPrintQueue both build their entries through Describe.
 * QueueStateText maps Qt's queue state to the German text the dialog shows.
 */
#include "platform/printing/PrintQueues.h"

#include <cups/cups.h>

namespace {

QString DeviceUriOf(const QString& name)
{
    const QByteArray queue = name.toUtf8();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return {};
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    const QString result = uri ? QString::fromUtf8(uri) : QString();
    // The destination came from cupsGetNamedDest, so it is freed here, after its URI has been
    // turned into a QString.
    cupsFreeDests(1, dest);
    return result;
}

PrintQueue Describe(const QPrinterInfo& info) { return {info, DeviceUriOf(info.printerName())}; }

} // namespace

QList<PrintQueue> PrintQueues()
{
    QList<PrintQueue> queues;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        if (info.isDefault())
            queues.prepend(Describe(info));
        else
            queues.append(Describe(info));
    }
    return queues;
}

std::optional<PrintQueue> FindPrintQueue(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // A null info, or one bearing any other name, means there is no queue of exactly this name.
    if (info.isNull() || info.printerName() != name)
        return std::nullopt;
    return Describe(info);
}

QString QueueStateText(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle: return QStringLiteral("Bereit");
    case QPrinter::Active: return QStringLiteral("Druckt");
    case QPrinter::Aborted: return QStringLiteral("Angehalten");
    case QPrinter::Error: break;
    }
    return QStringLiteral("Fehler");
}
