#pragma once

class QApplication;

// What the program does to its application object before it builds a window. Tests of
// the windows call the same, so they see the texts and sizes users see.
namespace ProgramStart {

// Qt's own dialogs and buttons in German ("Ja", "Abbrechen", "Öffnen"), from Qt's
// installed translations. False when they are not installed; Qt then speaks English.
bool LoadQtTranslations(QApplication& app);

// The Qt translations and the program's light look.
void Prepare(QApplication& app);

} // namespace ProgramStart
