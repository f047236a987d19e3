#pragma once

#include <QPixmap>

class ImageList;

// The program's own pictures: the 33 command icons of 16 x 16 in the order the commands
// address them, and the 28 x 28 picture of the header's application button.
void LoadCommandImages(ImageList& img16);
QPixmap ApplicationButtonPicture();

// Icon indices the commands use by name.
namespace CommandImage {
enum : int {
    About = 0,
    Close = 1,
    Open = 2,
    Crop = 3,
    Undo = 5,
    ZoomFull = 6,
    ZoomFit = 7,
    Print = 8,
    PrinterSetup = 9,
    Save = 10,
    RotateDialog = 11,
    WhitePoint = 13,
    RotateLeft = 14,
    RotateRight = 15,
    Gradation = 17,
    TemplateShown = 18,  // coloured
    TemplateHidden = 19, // grey
    PrintProfiles = 20,
    BlackWhite = 21,
    Colors = 22,
    Settings = 23,
    Archive = 29,
    EditTags = 30,
    Count = 33,
};
}
