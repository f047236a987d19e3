#include "ui/dialogs/PrintProfileSettings.h"

#include "ui/settings/EinstellungenFm.h"

#include <QCheckBox>
#include <QComboBox>

PrintProfileSettings BindPrintProfileSettings(TEinstellungenFm& fm)
{
    PrintProfileSettings s;
    s.PrintAfterCrop = [&fm] { return fm.PrintAfterCrop->isChecked(); };
    s.PrintProfileIndex = [&fm] { return fm.PrintProfileBox->currentIndex(); };
    s.ResetPrintSettings = [&fm] {
        // As the pick list's Del key does: the value goes, the entries stay.
        fm.PrintProfileBox->setCurrentIndex(-1);
        fm.PrintAfterCrop->setChecked(false);
        fm.cxPropertiesStore.StoreTo();
    };
    return s;
}
