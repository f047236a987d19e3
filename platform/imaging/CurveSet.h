#pragma once

#include "platform/imaging/Picture.h"
#include "platform/imaging/Processor.h"

#include <QPoint>

#include <array>
#include <vector>

// The channels of a set of tone curves, in the order files and lists use them.
enum CurveChannel {
    ieccRGB = 0, // all colours
    ieccRed = 1,
    ieccGreen = 2,
    ieccBlue = 3,
};

// Four tone curves: all colours, red, green and blue. Each is 2 to 32 points
// (input, output) on 0..255 with strictly ascending inputs; a reset curve is the
// identity (0, 0)-(255, 255). Every edit that would break these rules is refused
// (returns false or -1) and changes nothing.
class CurveSet
{
public:
    static constexpr int Channels = 4;
    static constexpr int MinPoints = 2;
    static constexpr int MaxPoints = 32;
    using Points = std::vector<QPoint>;

    CurveSet();

    const Points& Curve(int channel) const { return curves.at(size_t(channel)); }
    // Replaces a curve with valid points.
    bool SetCurve(int channel, Points points);
    void ResetChannel(int channel);
    void ResetAll();
    bool IsIdentity() const;

    // Inserts p in order of input; the index it got, or -1 when the curve is full,
    // p lies off 0..255 or its input is taken.
    int AddPoint(int channel, QPoint p);
    // Moves a point; its input must stay strictly between its neighbours' inputs.
    bool MovePoint(int channel, int index, QPoint p);
    // Removes a point other than the first and the last.
    bool RemovePoint(int channel, int index);

    static bool IsValidCurve(const Points& points);

    // One table per colour channel with the all-colours curve folded in:
    // table[c][v] = all(channel c (v)).
    std::array<proc::Lut, 3> Tables() const;

    bool operator==(const CurveSet&) const = default;

private:
    std::array<Points, Channels> curves;
};

// Writes `source` through the tables into `target`, which takes the source's size
// and format first when they differ. Rows in bands on every core; alpha stays.
void ApplyCurveTables(const Picture& source, Picture& target, const std::array<proc::Lut, 3>& tables);
