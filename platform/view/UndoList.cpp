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
    if (!items.empty())
        items.back()->Compact();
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
