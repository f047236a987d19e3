#pragma once

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <thread>
#include <vector>

namespace proc {

// Runs body(firstRow, endRow) over [0, rows) split into bands, one per hardware
// thread when the work is large enough to pay for the threads; returns when all
// bands are done. `pixelsPerRow` sizes the work so small pictures stay on one thread.
template <class Body>
void ParallelRows(int rows, qint64 pixelsPerRow, Body body)
{
    constexpr qint64 minPixelsPerBand = 1 << 16;
    const int hw = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const qint64 total = qint64(rows) * std::max<qint64>(1, pixelsPerRow);
    const int bands =
        static_cast<int>(std::clamp<qint64>(total / minPixelsPerBand, 1, std::min(hw * 2, std::max(rows, 1))));
    if (bands <= 1 || rows < 2) {
        if (rows > 0)
            body(0, rows);
        return;
    }
    std::vector<std::pair<int, int>> ranges;
    ranges.reserve(bands);
    for (int b = 0; b < bands; ++b)
        ranges.emplace_back(int(qint64(rows) * b / bands), int(qint64(rows) * (b + 1) / bands));
    QtConcurrent::blockingMap(ranges, [&body](const std::pair<int, int>& r) { body(r.first, r.second); });
}

} // namespace proc
