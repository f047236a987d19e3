#include "platform/view/ViewIO.h"

#include "platform/imagefiles/ImageIO.h"
#include "platform/view/LayeredView.h"

bool ViewIO::LoadFromFileAuto(const QString& fileName)
{
    if (!ImageIO::LoadFromFileAuto(fileName, view.IEBitmap(), Params))
        return false;
    view.Update();
    return true;
}

void ViewIO::SaveToFile(const QString& fileName)
{
    // The resolution to write is the view's file parameter (the print resolution).
    Picture pic = view.IEBitmap();
    pic.SetDpi(Params.DpiX, Params.DpiY);
    ImageIO::SaveToFile(fileName, pic, Params);
}
