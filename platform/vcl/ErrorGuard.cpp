/*
 * Runs a handler and shows an Error or std::exception it throws in the Dialogs error box instead
 * of passing it on.
 */
#include "platform/vcl/ErrorGuard.h"

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Error.h"

void RunGuarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Error& e) {
        Dialogs().ShowError(e.Message());
    } catch (const std::exception& e) {
        Dialogs().ShowError(QString::fromUtf8(e.what()));
    }
}
