#pragma once

#include <QPrinterInfo>
#include <QString>

#include <optional>

// A CUPS queue as the printer set-up dialog and the printer-setup file know it: Qt's
// description of the queue and what Qt does not tell, its device URI.
struct PrintQueue
{
    QPrinterInfo Info;
    QString DeviceUri;

    QString Name() const { return Info.printerName(); }
};

// The queues CUPS offers now, the system default first.
QList<PrintQueue> PrintQueues();
// The queue of that exact name, if CUPS offers it now.
std::optional<PrintQueue> FindPrintQueue(const QString& name);
// The queue's state as the set-up dialog shows it: "Bereit", "Druckt", "Angehalten", "Fehler".
QString QueueStateText(QPrinter::PrinterState state);
