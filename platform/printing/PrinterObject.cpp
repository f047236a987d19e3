/*
 * Holds the installed PrinterObject in a file-level pointer. Printer() returns it, or the
 * NoPrinter object when none is installed. SetPrinterObject swaps it and returns the earlier one,
 * so a caller can put that one back.
 */
#include "platform/printing/PrinterObject.h"

#include "platform/base/Error.h"

namespace {

// A run without a print system (a tool, a test that does not print).
class NoPrinter : public PrinterObject
{
public:
    QString Device() const override { return {}; }
    QString Driver() const override { return {}; }
    QString Port() const override { return {}; }
    QByteArray DeviceMode() const override { return {}; }
    void SetPrinter(const QString& device, const QByteArray&) override
    {
        throw Error(QStringLiteral("Der Drucker \"%1\" ist nicht verfügbar.").arg(device));
    }
};

NoPrinter none;
PrinterObject* installed = nullptr;

} // namespace

PrinterObject& Printer() { return installed ? *installed : none; }

PrinterObject* SetPrinterObject(PrinterObject* printer)
{
    PrinterObject* before = installed;
    installed = printer;
    return before;
}
