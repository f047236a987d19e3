#pragma once

#include <QString>
#include <QStringList>

#include <iterator>
#include <optional>

// Layout of a sheet for the picture-count index 0 to 7 ("2 x 4" ... "3 x 3").
struct PictureCountLayout
{
    // Rows x columns, as both picture-count lists show it.
    const char* Caption;
    int Columns;
    int Rows;
    // Every count but "1 x 1" gets a gap around the picture before tiling.
    bool GapAdded;
};

inline constexpr PictureCountLayout PictureCounts[] = {
    {"2 x 4", 4, 2, true}, {"2 x 3", 3, 2, true}, {"2 x 2", 2, 2, true},  {"1 x 4", 4, 1, true},
    {"1 x 3", 3, 1, true}, {"1 x 2", 2, 1, true}, {"1 x 1", 1, 1, false}, {"3 x 3", 3, 3, true},
};

// Index of "1 x 1", the single picture: the only count that is saved without a sheet.
inline constexpr int SinglePictureIndex = 6;
static_assert(PictureCounts[SinglePictureIndex].Columns == 1 && PictureCounts[SinglePictureIndex].Rows == 1);

// The layout for `index`; none for an index outside 0 to 7 (no entry chosen).
inline std::optional<PictureCountLayout> PictureCount(int index)
{
    if (index < 0 || index >= static_cast<int>(std::size(PictureCounts)))
        return std::nullopt;
    return PictureCounts[index];
}

// The captions of both picture-count lists, in index order.
inline QStringList PictureCountCaptions()
{
    QStringList captions;
    for (const PictureCountLayout& count : PictureCounts)
        captions << QString::fromLatin1(count.Caption);
    return captions;
}
