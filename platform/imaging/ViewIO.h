#pragma once

#include "platform/imaging/IOParams.h"

#include <QString>

class LayeredView;

// File input and output of the photo view's current layer.
// Stands in with Qt's own readers and writers until the shared ImageIO is merged;
// then both methods forward to it and this comment goes.
class ViewIO
{
public:
    explicit ViewIO(LayeredView& view) : view(view) {}

    IOParams Params;

    // Loads `fileName` into the current layer, the format found from the content.
    // False (and the layer unchanged) when the file cannot be read.
    bool LoadFromFileAuto(const QString& fileName);
    // Saves the current layer, the format chosen by the extension; throws Error.
    void SaveToFile(const QString& fileName);

private:
    LayeredView& view;
};
