#include "platform/widgets/CardLayout.h"

#include <algorithm>

CardColumns StretchCards(int viewWidth, int minWidth, int indent)
{
    CardColumns c;
    c.Count = std::max(1, (viewWidth - indent) / (minWidth + indent));
    c.Width = std::max(1, (viewWidth - indent * (c.Count + 1)) / c.Count);
    return c;
}
