// Making the sheet of passport photos: the brightness warning, the engine's crop and
// tiling, and the automatic printing and saving that may follow.
#include "ui/main/MainFm.h"

#include "engine/Data.h"
#include "engine/SheetRules.h"
#include "platform/base/Action.h"
#include "platform/base/DialogSeam.h"
#include "platform/view/LayeredView.h"
#include "platform/view/widget/PhotoView.h"

#include <QComboBox>

#include <exception>

int TmainFm::GetAverageBrightness()
{
    LayeredView& view = View();
    view.SetLayersCurrent(0);
    return SheetRules::AverageBrightness(view.Proc.CalcAverageRGB());
}

void TmainFm::acCropExecute(Action* /*Sender*/)
{
    if (GetAverageBrightness() > SheetRules::BrightnessWarningAbove)
        ShowMessage(
            QStringLiteral("Hinweis! Das Bild ist durchschnittlich zu hell und wird womöglich nicht akzeptiert!"));

    LayeredView& view = View();
    std::exception_ptr failure;
    try {
        Data->CropImage(view, dxBarComboFormat->currentIndex());
    } catch (...) {
        failure = std::current_exception();
    }
    // The window enters the sheet state whatever the engine managed; its error is shown
    // afterwards, and nothing is printed or saved then.
    IsCrop = true;
    view.Proc.ClearAllUndo();
    view.SetMouseInteractLayers(mlMoveLayers | mlResizeLayers);
    acZoomFitExecute(acZoomFit);
    if (failure)
        std::rethrow_exception(failure);

    // Past the update handlers: these run while their commands are hidden, and the
    // automatic save whatever the picture count.
    if (Settings.PrintAfterCrop())
        acPrintImageExecute(acPrintImage);
    if (Settings.ImageAutoSave2())
        acSaveImageFastExecute(acSaveImageFast);
}
