/*
 * Turns a caught exception into the text of the standard error box and shows it through the dialog
 * seam. RunGuarded catches everything a handler throws.
 */
#include "platform/base/ErrorBox.h"

#include "platform/base/DialogSeam.h"
#include "platform/base/Error.h"

QString ErrorText(const std::exception& e)
{
    // Uses the QString message of Error directly, so it is not converted through UTF-8.
    if (const auto* own = dynamic_cast<const Error*>(&e))
        return own->Message();
    // Other exceptions only offer what(), read as local 8-bit text.
    return QString::fromLocal8Bit(e.what());
}

void ShowException(const std::exception& e) { Dialogs().ShowError(ErrorText(e)); }

bool RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        // Thrown values that are not std::exceptions carry no text, so a fixed message is shown.
        Dialogs().ShowError(QStringLiteral("Unbekannter Fehler."));
    }
    return false;
}
