#pragma once

#include "platform/imaging/Picture.h"

class QPagedPaintDevice;

// Prints the picture on one page of `device` (a printer or a PDF writer) at its
// physical size, pixels / DPI inches (a DPI of 1 or less counts as the device's own
// resolution), centred on the paper both ways, with no margins and no heading. The
// pixels go to the device losslessly. Starts and ends the device's job; throws Error
// when the device cannot be opened.
void PrintImage(QPagedPaintDevice& device, const Picture& pic);
