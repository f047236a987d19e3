#include "platform/printing/Printer.h"

#include <QCoreApplication>
#include <QPrinter>

QPrinter& CurrentPrinter()
{
    // Freed with the application object, while the print plug-ins still exist.
    static QPrinter* printer = nullptr;
    if (!printer) {
        printer = new QPrinter(QPrinter::HighResolution);
        qAddPostRoutine([] {
            delete printer;
            printer = nullptr;
        });
    }
    return *printer;
}
