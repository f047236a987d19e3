/*
 * Binds the palette's settings readers to the settings window's controls, so each call reads the
 * control's state at that moment rather than a copy taken here.
 */
#include "ui/main/SchabloneSettings.h"

#include "ui/settings/EinstellungenFm.h"

#include <QComboBox>
#include <QRadioButton>

SchabloneSettings SchabloneSettings::From(const TEinstellungenFm& settings)
{
    const TEinstellungenFm* window = &settings;
    SchabloneSettings s;
    s.SchabloneIndex = [window] { return window->SchabloneBox->currentIndex(); };
    s.ImgRotateLeft = [window] { return window->ImgRotateLeft->isChecked(); };
    s.ImgRotateRight = [window] { return window->ImgRotateRight->isChecked(); };
    return s;
}
