#pragma once

#include "platform/base/DialogSeam.h"

#include <QFileDialog>
#include <QPixmap>

class QLabel;

// Qt's own file dialog set up from a request. The filter captions show as the request
// writes them ("Alle (*.gif;*.png)"), and the masks after the "|" decide which files
// are listed, without regard to letter case. A picture dialog shows a small preview of
// the selected file beside the list; a save dialog shows the picture to be saved there
// while no file is selected. A save dialog gives the accepted name the chosen filter's
// extension (FileDialogRequest::SaveName) before it asks whether to replace a file.
class FileDialog : public QFileDialog
{
    Q_OBJECT
public:
    FileDialog(QWidget* parent, const FileDialogRequest& request, AcceptMode mode);

    // The caption of a filter entry "Caption|*.a;*.b" as the list shows it: the caption
    // as written when it names its masks, otherwise "Caption (*.a;*.b)".
    static QString FilterCaption(const QString& entry);

    // The preview pane, present in a picture dialog only.
    QLabel* Preview() const { return preview; }
    // The filter chosen, 1-based as the request counts them.
    int ChosenFilter() const;

    void accept() override;

    // The size of the preview's thumbnail.
    static constexpr int PreviewSize = 160;

private:
    void ApplyMasks();
    void ShowPreview(const QString& fileName);

    FileDialogRequest asked;
    QLabel* preview = nullptr;
    QPixmap picturePreview; // of the picture to be saved
};
