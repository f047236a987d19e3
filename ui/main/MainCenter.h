#pragma once

class QWidget;

// Moves the top-level `window` so it is centred over the window of its owner or,
// without an owner, over the main window; nothing when neither exists.
void CenterOverMainWindow(QWidget& window);
