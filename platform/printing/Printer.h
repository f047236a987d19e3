#pragma once

class QPrinter;

// The program-wide current printer: the printer set-up dialog changes it, printing
// and the stored print profiles use it. Created on first use (a QApplication must exist); freed with the application
// object.
QPrinter& CurrentPrinter();
