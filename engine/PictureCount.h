#pragma once

#include <iterator>
#include <optional>

// Layout of a sheet for the picture-count index 0 to 7 ("2 x 4" ... "3 x 3").
struct PictureCountLayout
{
    int Columns;
    int Rows;
    // Every count but "1 x 1" gets a gap around the picture before tiling.
    bool GapAdded;
};

// The layout for `index`; none for an index outside 0 to 7 (no entry chosen).
inline std::optional<PictureCountLayout> PictureCount(int index)
{
    static constexpr PictureCountLayout table[] = {
        {4, 2, true}, {3, 2, true}, {2, 2, true}, {4, 1, true}, {3, 1, true}, {2, 1, true}, {1, 1, false}, {3, 3, true},
    };
    if (index < 0 || index >= static_cast<int>(std::size(table)))
        return std::nullopt;
    return table[index];
}
