// The engine's template operations: the template list and the elements of the
// template loaded last.
#include "engine/ClientRoutines.h"
#include "engine/Data.h"
#include "engine/MaskFile.h"
#include "engine/MaskList.h"

#include <QFileInfo>

namespace {
const QString MaskListFile = QStringLiteral("MaskList.qjx");
}

void TData::LoadMaskList()
{
    const QString file = JoinPath(MaskDir, MaskListFile);
    if (QFileInfo(file).isFile())
        *aSchablonen = MaskList::Read(file);
}

void TData::ClearMaskList()
{
    if (aMask)
        aMask->clear();
}

void TData::GetSchablonenList(QStringList& List) const
{
    for (const QString& entry : *aSchablonen)
        List.append(MaskList::EntryName(entry));
}

QString TData::GetMaskFileName(int Index) const
{
    return MaskList::FilePath(MaskDir, *aSchablonen, Index);
}

bool TData::MaskLoadFromFile(const QString& FN)
{
    if (FN.isEmpty() || !QFileInfo(FN).isFile())
        return false;
    MaskName = QFileInfo(FN).fileName();
    ClearMaskList();
    // Elements are appended as they are read, so a short file keeps those before
    // the point where it ends and then raises.
    MaskFile::Read(FN, *aMask);
    return true;
}

void TData::DrawMask(LayeredView& ImageEnView)
{
    (void)ImageEnView;
}

void TData::LoadLayer(LayeredView& ImageEnView)
{
    (void)ImageEnView;
}
