#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// What a file dialog is asked for. A save dialog hands back in FilterIndex the filter
// the user left chosen, so a request kept between calls keeps the user's choice.
struct FileDialogRequest
{
    QString Title;
    QString InitialDir;
    QString FileName;
    // Filter entries as "Caption|*.a;*.b"; FilterIndex is 1-based as the entries are counted.
    QStringList Filters;
    int FilterIndex = 1;
    // The extension a saved name gets when the chosen filter names none.
    QString DefaultExt;
    // Saving: further extensions (lower case, no dot) a name keeps because the caller
    // writes the format they name, besides the filters' own.
    QStringList KeptExtensions;
    bool OverwritePrompt = false;
    // A picture dialog shows a preview of the selected file; a save dialog shows
    // PreviewPicture (the picture to be saved) while no file is selected.
    bool PicturePreview = false;
    QImage PreviewPicture;

    // The masks of a filter entry, "*" for an entry without "|".
    static QStringList FilterMasks(const QString& entry);
    // The extensions the filters' masks name, lower case without the dot ("*.jpg" gives "jpg").
    QStringList FilterExtensions() const;
    // The name a save dialog writes for the name the user accepted with filter `filterIndex`:
    // the file name without blanks at either end, then unchanged when its extension is one
    // of the filters' or of KeptExtensions (in any letter case), otherwise with the chosen
    // filter's extension added, so that the extension always names what is written
    // ("Max.Muster_kmt" with the PDF filter gives "Max.Muster_kmt.pdf").
    QString SaveName(const QString& accepted, int filterIndex) const;
    QString SaveName(const QString& accepted) const { return SaveName(accepted, FilterIndex); }
};
