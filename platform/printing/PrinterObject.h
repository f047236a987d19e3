#pragma once

#include <QByteArray>
#include <QString>

// The program-wide current printer as the stored print profiles see it: which queue it
// is and its settings block. Printing and the set-up dialog work on the QPrinter itself
// (platform/printing/Printer.h); the engine reaches the printer through this seam, so it
// needs no widgets. The program installs SystemPrinter at start; tests install it or a
// fake of their own.
class PrinterObject
{
public:
    virtual ~PrinterObject() = default;

    // The current queue's name, its make and model and its device URI; empty when
    // there is no current printer.
    virtual QString Device() const = 0;
    virtual QString Driver() const = 0;
    virtual QString Port() const = 0;
    // The current settings block: a fixed public part followed by the queue's chosen
    // options (see DeviceMode.h). Empty when there is no current printer.
    virtual QByteArray DeviceMode() const = 0;
    // Makes queue `device` the current printer with `deviceMode` as its settings, or with
    // the queue's own defaults when `deviceMode` is empty. Settings the queue does not
    // offer are left out. Throws Error and changes nothing when there is no such queue
    // or the block is damaged.
    virtual void SetPrinter(const QString& device, const QByteArray& deviceMode) = 0;
};

// The installed printer. Without one installed, a stand-in that has no printer and
// refuses to select one.
PrinterObject& Printer();
// Installs `printer` (not owned) and returns the one installed before.
PrinterObject* SetPrinterObject(PrinterObject* printer);
