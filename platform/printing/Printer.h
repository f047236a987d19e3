#pragma once

#include <QStringList>

class QPrinter;

// The program-wide current printer: the printer set-up dialog changes it, printing
// and the stored print profiles use it. Created on first use (a QApplication must exist)
// on the system's default queue; freed with the application object.
QPrinter& CurrentPrinter();

// The CUPS job options chosen for the printer's queue beyond what QPrinter itself
// holds, as "key=value" entries; CUPS receives them with every job.
QStringList JobOptions(const QPrinter& printer);
void SetJobOptions(QPrinter& printer, const QStringList& options);
// Sets one option, replacing an earlier value of the same key.
void SetJobOption(QPrinter& printer, const QString& key, const QString& value);
