#include "platform/view/UndoList.h"

#include <algorithm>

void UndoList::SetLimit(int value)
{
    limit = std::max(1, value);
    Trim();
}

void UndoList::Push(const Picture& picture, int layer)
{
    while (Count() >= limit)
        items.pop_front();
    // The previous snapshot packs in the background while the user goes on. One at a
    // time: a command that comes before the last packing is done waits for it, so no
    // more than two unpacked pictures besides the view's own are ever held.
    for (auto& item : items)
        item->WaitForPacking();
    if (!items.empty())
        items.back()->CompactInBackground();
    items.push_back(std::make_unique<UndoSnapshot>(picture, layer));
}

void UndoList::DropNewest()
{
    if (!items.empty())
        items.pop_back();
}

void UndoList::Trim()
{
    while (Count() > limit)
        items.pop_front();
}
