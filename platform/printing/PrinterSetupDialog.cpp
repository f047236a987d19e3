/*
 * Builds the printer set-up dialog around a QPrinter and a list of queues. The constructor adds
 * one combo box per setting and fills the queue list. QueueChanged refills the labels and setting
 * boxes whenever another queue is picked. Only accept writes the picked values into the printer,
 * so Cancel leaves it untouched. Fill selects every setting box the same way.
 */
#include "platform/printing/PrinterSetupDialog.h"

#include "platform/printing/Printer.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Fills `box` with `entries` (text and value), selects `current` when it is among them,
// else `fallback`; an empty box is disabled.
template <class T>
void Fill(QComboBox* box, const QList<std::pair<QString, T>>& entries, const T& current, const T& fallback)
{
    box->clear();
    // pick is the index of current and second that of fallback, each -1 until found. Example: with
    // entries A4 and Letter, current Legal and fallback Letter, index 1 is selected.
    int pick = -1, second = -1;
    for (const auto& [text, value] : entries) {
        if (value == current)
            pick = box->count();
        if (value == fallback)
            second = box->count();
        box->addItem(text, QVariant::fromValue(value));
    }
    box->setCurrentIndex(pick >= 0 ? pick : (second >= 0 ? second : 0));
    box->setEnabled(box->count() > 0);
}

QComboBox* AddCombo(QFormLayout* form, const QString& label, const QString& name)
{
    auto* box = new QComboBox;
    box->setObjectName(name);
    form->addRow(label, box);
    // The label text without the mnemonic '&' and the colon becomes the box's accessible name,
    // e.g. "&Papierformat:" gives "Papierformat".
    if (auto* buddy = qobject_cast<QLabel*>(form->labelForField(box)))
        box->setAccessibleName(buddy->text().remove(u'&').remove(u':'));
    return box;
}

QLabel* AddInfo(QFormLayout* form, const QString& label, const QString& name)
{
    auto* info = new QLabel;
    info->setObjectName(name);
    info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, info);
    return info;
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(QPrinter& target, QList<PrintQueue> offered, QWidget* parent)
    : QDialog(parent),
      printer(target),
      queues(std::move(offered))
{
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    setWindowTitle(QStringLiteral("Druckereinrichtung"));
    auto* form = new QFormLayout;
    cbPrinter = AddCombo(form, QStringLiteral("&Drucker:"), QStringLiteral("cbPrinter"));
    lblModel = AddInfo(form, QStringLiteral("Typ:"), QStringLiteral("lblModel"));
    lblPort = AddInfo(form, QStringLiteral("Anschluss:"), QStringLiteral("lblPort"));
    lblState = AddInfo(form, QStringLiteral("Status:"), QStringLiteral("lblState"));
    cbPaper = AddCombo(form, QStringLiteral("&Papierformat:"), QStringLiteral("cbPaper"));
    cbOrientation = AddCombo(form, QStringLiteral("&Ausrichtung:"), QStringLiteral("cbOrientation"));
    cbColor = AddCombo(form, QStringLiteral("&Farbe:"), QStringLiteral("cbColor"));
    cbDuplex = AddCombo(form, QStringLiteral("&Beidseitig:"), QStringLiteral("cbDuplex"));
    cbResolution = AddCombo(form, QStringLiteral("Auf&lösung:"), QStringLiteral("cbResolution"));

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // With no queue a note stands in place of the choices, and OK is disabled further down.
    if (queues.isEmpty())
        layout->addWidget(new QLabel(QStringLiteral("Es ist kein Drucker eingerichtet.")));
    layout->addWidget(buttons);

    // current stays 0, the system default when queues come in PrintQueues() order, unless the
    // printer is already on another listed queue.
    int current = 0;
    for (int i = 0; i < queues.size(); ++i) {
        const PrintQueue& q = queues[i];
        // Each entry shows the name and state, e.g. "Büro (Bereit)", and keeps the bare name as
        // its data.
        cbPrinter->addItem(QStringLiteral("%1 (%2)").arg(q.Name(), QueueStateText(q.Info.state())), q.Name());
        if (q.Name() == printer.printerName())
            current = i;
    }
    // The connection follows the filling, so adding items calls nothing. setCurrentIndex emits
    // nothing when current is the already selected 0, so QueueChanged is called explicitly below
    // to fill the details in every case.
    connect(cbPrinter, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::QueueChanged);
    cbPrinter->setCurrentIndex(queues.isEmpty() ? -1 : current);
    QueueChanged(cbPrinter->currentIndex());
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!queues.isEmpty());
}

void PrinterSetupDialog::QueueChanged(int index)
{
    if (index < 0 || index >= queues.size())
        return;
    const QPrinterInfo& info = queues[index].Info;
    lblModel->setText(info.makeAndModel());
    lblPort->setText(queues[index].DeviceUri);
    lblState->setText(QueueStateText(info.state()));
    // The printer's own settings where it is on this queue, else the queue's defaults.
    const bool same = info.printerName() == printer.printerName();

    QList<std::pair<QString, QString>> papers;
    for (const QPageSize& size : info.supportedPageSizes())
        papers.append({size.name(), size.key()});
    // Paper is matched by key. For another queue, current is an empty key, so the queue's default
    // page size is selected.
    Fill(cbPaper, papers, same ? printer.pageLayout().pageSize().key() : QString(), info.defaultPageSize().key());

    const QList<std::pair<QString, int>> orientations{{QStringLiteral("Hochformat"), QPageLayout::Portrait},
                                                      {QStringLiteral("Querformat"), QPageLayout::Landscape}};
    // -1 is no orientation value, so another queue starts in portrait.
    Fill(cbOrientation, orientations, same ? int(printer.pageLayout().orientation()) : -1, int(QPageLayout::Portrait));

    QList<std::pair<QString, int>> colors;
    for (QPrinter::ColorMode mode : info.supportedColorModes())
        colors.append({mode == QPrinter::Color ? QStringLiteral("Farbe") : QStringLiteral("Graustufen"), int(mode)});
    Fill(cbColor, colors, same ? int(printer.colorMode()) : -1, int(info.defaultColorMode()));

    QList<std::pair<QString, int>> duplexes;
    // Modes other than these three, such as DuplexAuto, get no entry.
    for (QPrinter::DuplexMode mode : info.supportedDuplexModes()) {
        if (mode == QPrinter::DuplexNone)
            duplexes.append({QStringLiteral("Aus"), int(mode)});
        else if (mode == QPrinter::DuplexLongSide)
            duplexes.append({QStringLiteral("Lange Kante"), int(mode)});
        else if (mode == QPrinter::DuplexShortSide)
            duplexes.append({QStringLiteral("Kurze Kante"), int(mode)});
    }
    Fill(cbDuplex, duplexes, same ? int(printer.duplex()) : -1, int(info.defaultDuplexMode()));

    QList<std::pair<QString, int>> resolutions;
    for (int dpi : info.supportedResolutions())
        resolutions.append({QStringLiteral("%1 dpi").arg(dpi), dpi});
    // Resolution has no real fallback value, so another queue starts at its first listed
    // resolution.
    Fill(cbResolution, resolutions, same ? printer.resolution() : -1, -1);
}

void PrinterSetupDialog::accept()
{
    const int index = cbPrinter->currentIndex();
    // Without a selected queue nothing is set and the dialog stays open.
    if (index < 0 || index >= queues.size())
        return;
    const QPrinterInfo& info = queues[index].Info;
    // A new queue, or output that went to a file, starts over. Clearing the file name returns the
    // printer to native output, and the old queue's job options are dropped before the new
    // settings are laid on.
    if (info.printerName() != printer.printerName() || printer.outputFormat() != QPrinter::NativeFormat) {
        printer.setOutputFileName(QString());
        printer.setPrinterName(info.printerName());
        SetJobOptions(printer, {});
    }
    // The paper is looked up among the queue's sizes by the key stored in the box. With no match
    // the page size stays as it was.
    for (const QPageSize& size : info.supportedPageSizes())
        if (size.key() == cbPaper->currentData().toString())
            printer.setPageSize(size);
    // Each box is applied only when it has a selection, so a setting the queue does not offer
    // keeps the printer's value.
    if (cbOrientation->currentIndex() >= 0)
        printer.setPageOrientation(QPageLayout::Orientation(cbOrientation->currentData().toInt()));
    if (cbColor->currentIndex() >= 0) {
        const auto mode = QPrinter::ColorMode(cbColor->currentData().toInt());
        printer.setColorMode(mode);
        // Qt renders grey itself; the queue is told too, so it does not add colour.
        SetJobOption(printer, QStringLiteral("print-color-mode"),
                     mode == QPrinter::GrayScale ? QStringLiteral("monochrome") : QStringLiteral("color"));
    }
    if (cbDuplex->currentIndex() >= 0)
        printer.setDuplex(QPrinter::DuplexMode(cbDuplex->currentData().toInt()));
    // The resolution goes to Qt and to CUPS as an option: 600 becomes "printer-resolution=600dpi",
    // replacing any earlier value.
    if (cbResolution->currentIndex() >= 0) {
        const int dpi = cbResolution->currentData().toInt();
        printer.setResolution(dpi);
        SetJobOption(printer, QStringLiteral("printer-resolution"), QStringLiteral("%1dpi").arg(dpi));
    }
    QDialog::accept();
}
