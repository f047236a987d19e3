// The engine's template operations: the template list and the elements of the
// template loaded last.
#include "engine/ClientRoutines.h"
#include "engine/Data.h"
#include "engine/LayerPlacement.h"
#include "engine/MaskFile.h"
#include "engine/MaskList.h"
#include "engine/MaskRender.h"
#include "platform/view/LayeredView.h"

#include <QFileInfo>

namespace {
// Name of the template list, looked up in MaskDir by LoadMaskList.
const QString MaskListFile = QStringLiteral("MaskList.qjx");
}

void TData::LoadMaskList()
{
    // An empty result means no list was found, and the current list then stays as it is.
    const QString file = MaskList::FindFile(MaskDir, MaskListFile);
    if (!file.isEmpty())
        *aSchablonen = MaskList::Read(file);
}

void TData::ClearMaskList()
{
    // Without an element list there is nothing to empty.
    if (aMask)
        aMask->clear();
}

void TData::GetSchablonenList(QStringList& List) const
{
    // Appends to List without clearing it, one display name per list entry.
    for (const QString& entry : *aSchablonen)
        List.append(MaskList::EntryName(entry));
}

QString TData::GetMaskFileName(int Index) const { return MaskList::FilePath(MaskDir, *aSchablonen, Index); }

bool TData::MaskLoadFromFile(const QString& FN)
{
    // An empty name, a folder or a missing file returns false and leaves the current template and
    // its name alone.
    if (FN.isEmpty() || !QFileInfo(FN).isFile())
        return false;
    // Only the file name, without its folder; it keys the stored layer placement in LoadLayer and
    // CropImage.
    MaskName = QFileInfo(FN).fileName();
    ClearMaskList();
    // Elements are appended as they are read, so a short file keeps those before
    // the point where it ends and then raises.
    MaskFile::Read(FN, *aMask);
    return true;
}

void TData::DrawMask(LayeredView& ImageEnView)
{
    if (ImageEnView.LayersCount() > 0)
        ImageEnView.LayersRemove(1);
    ImageEnView.LayersAdd(-1, -1, 0, 0);

    // With no elements the new layer stays empty, and CurrentMaskWidth and CurrentMaskHeight keep
    // their earlier values.
    if (aMask && !aMask->isEmpty()) {
        const TMask& frame = aMask->first();
        LayerBitmap& bitmap = ImageEnView.Bitmap();
        const QImage drawn = RenderMask(*aMask);
        if (!drawn.isNull())
            bitmap.SetImage(drawn);
        bitmap.Transparent = true;
        bitmap.TransparentMode = tmFixed;
        // The first element gives the template size: X1 350 and X2 0 give a width of 350.
        // LoadLayer and TileImage read these values.
        CurrentMaskWidth = static_cast<std::int32_t>(frame.Width());
        CurrentMaskHeight = static_cast<std::int32_t>(frame.Height());
    }

    // Through the processor, so the step is an undo snapshot like every processing step.
    ImageEnView.Proc.SetTransparentColors(qRgb(255, 255, 255), qRgb(255, 255, 255), 0);

    ViewLayer& layer = ImageEnView.Layers(ImageEnView.LayersCurrent());
    layer.Selectable = true;
    ImageEnView.LayersDrawBox = true;
    layer.Transparency = 60;
    ImageEnView.Update();
}

void TData::LoadLayer(LayeredView& ImageEnView)
{
    // Needs the photo as layer 0 and the template as layer 1.
    if (ImageEnView.LayersCount() < 2)
        return;
    const LayerBitmap& photo = ImageEnView.Layers(0).Bitmap;
    const TLayerPos p = ReadLayerPosFromIni(LayerPlacement::Section(MaskName, photo.Width(), photo.Height()));
    ViewLayer& layer = ImageEnView.Layers(1);
    layer.PosX = p.PosX;
    layer.PosY = p.PosY;
    // A stored width of 300 over a 350x450 template gives a height of 450*300/350 = 385.7, so the
    // layer becomes 300x386.
    if (const auto size = LayerPlacement::RestoredSize(p.Width, p.Height, CurrentMaskWidth, CurrentMaskHeight)) {
        layer.SetWidth(size->width());
        layer.SetHeight(size->height());
    }
    ImageEnView.Update();
}
