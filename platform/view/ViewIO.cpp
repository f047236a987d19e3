#include "platform/view/ViewIO.h"

#include "platform/imagefiles/ImageIO.h"
#include "platform/view/LayeredView.h"

void ViewIO::LoadFromFileAuto(const QString& fileName)
{
    ImageIO::LoadFromFileAuto(fileName, view.IEBitmap(), Params);
    view.Update();
}

void ViewIO::SaveToFile(const QString& fileName)
{
    // The resolution to write is the view's file parameter (the print resolution).
    Picture pic = view.IEBitmap();
    pic.SetDpi(Params.DpiX, Params.DpiY);
    ImageIO::SaveToFile(fileName, pic, Params);
}
