#pragma once

#include "platform/imagefiles/IOParams.h"

#include <QString>

class LayeredView;

// File input and output of the photo view's current layer, through ImageIO.
class ViewIO
{
public:
    explicit ViewIO(LayeredView& view) : view(view) { }

    IOParams Params;

    // Loads `fileName` into the current layer, the format found from the content.
    // Throws Error when the file cannot be read; the layer and Params stay as they were.
    void LoadFromFileAuto(const QString& fileName);
    // Saves the current layer, the format chosen by the extension; throws Error.
    void SaveToFile(const QString& fileName);

private:
    LayeredView& view;
};
