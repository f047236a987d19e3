#include "platform/printing/Printer.h"

#include <QCoreApplication>
#include <QPrintEngine>
#include <QPrinter>

namespace {
// Qt's CUPS print engine keeps the job options under this key, as a list of names and
// values in turn, and passes them to CUPS when the job is sent.
const auto CupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);
} // namespace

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

QStringList JobOptions(const QPrinter& printer)
{
    const QStringList pairs = printer.printEngine()->property(CupsOptionsKey).toStringList();
    QStringList options;
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        options << pairs[i] + u'=' + pairs[i + 1];
    return options;
}

void SetJobOptions(QPrinter& printer, const QStringList& options)
{
    QStringList pairs;
    for (const QString& option : options) {
        const qsizetype eq = option.indexOf(u'=');
        if (eq > 0)
            pairs << option.left(eq) << option.mid(eq + 1);
    }
    printer.printEngine()->setProperty(CupsOptionsKey, pairs);
}

void SetJobOption(QPrinter& printer, const QString& key, const QString& value)
{
    QStringList options;
    for (const QString& option : JobOptions(printer))
        if (!option.startsWith(key + u'='))
            options << option;
    options << key + u'=' + value;
    SetJobOptions(printer, options);
}
