#pragma once

class LayeredView;

// The free-rotation dialog as the engine sees it: a preview view that the engine
// fills, and a modal showing that returns mrOk when the user accepts the angle.
class IRotateDialog
{
public:
    virtual ~IRotateDialog() = default;

    virtual LayeredView& Preview() = 0;
    virtual int ShowModal() = 0;
};
