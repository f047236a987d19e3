#pragma once

#include "platform/printing/PrintQueues.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPrinter;

// The printer set-up dialog: which CUPS queue prints, and its paper size, orientation,
// colour mode, duplex and resolution as far as the queue offers them. It prints nothing;
// "OK" makes the choice the printer's, "Abbrechen" leaves the printer as it was.
class PrinterSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // `queues` as PrintQueues() gives them, the system default first.
    PrinterSetupDialog(QPrinter& printer, QList<PrintQueue> queues, QWidget* parent = nullptr);

    void accept() override;

    QComboBox* cbPrinter = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblPort = nullptr;
    QLabel* lblState = nullptr;
    QComboBox* cbPaper = nullptr;
    QComboBox* cbOrientation = nullptr;
    QComboBox* cbColor = nullptr;
    QComboBox* cbDuplex = nullptr;
    QComboBox* cbResolution = nullptr;
    QDialogButtonBox* buttons = nullptr;

private:
    void QueueChanged(int index);

    QPrinter& printer;
    QList<PrintQueue> queues;
};
