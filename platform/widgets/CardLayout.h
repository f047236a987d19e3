#pragma once

// Cards stretched to fill the width: as many cards of at least `minWidth` as fit into
// `viewWidth` with `indent` pixels before, between and after them, then widened so the
// row is filled. One card at least, never narrower than 1 pixel.
struct CardColumns
{
    int Count = 1;
    int Width = 1;
    bool operator==(const CardColumns&) const = default;
};

CardColumns StretchCards(int viewWidth, int minWidth, int indent);
