#pragma once

#include "platform/printing/DeviceMode.h"
#include "platform/printing/PrinterObject.h"

class QPrinter;
class QPrinterInfo;

// The current printer (CurrentPrinter()) on CUPS: the queue's name, make and model and
// device URI, and its settings as a DEVMODE-shaped block. The program installs one at
// start: SystemPrinter printer; SetPrinterObject(&printer);
class SystemPrinter : public PrinterObject
{
public:
    QString Device() const override;
    QString Driver() const override;
    QString Port() const override;
    QByteArray DeviceMode() const override;
    void SetPrinter(const QString& device, const QByteArray& deviceMode) override;

    // The settings `printer` holds now.
    static ::DeviceMode ReadSettings(const QPrinter& printer);
    // The queue's own defaults, then what of `dm` the queue offers.
    static void ApplyDefaults(QPrinter& printer, const QPrinterInfo& queue);
    static void ApplySettings(QPrinter& printer, const ::DeviceMode& dm, const QPrinterInfo& queue);
};
