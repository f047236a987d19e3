#pragma once

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace proc {

// The least work (in pixels) worth a band of its own. Tests lower it to 1 so that even
// their small pictures are split and the band edges are exercised.
inline std::atomic<qint64> MinPixelsPerBand{qint64(1) << 16};

// Runs body(firstRow, endRow) over [0, rows) split into bands, one per hardware
// thread when the work is large enough to pay for the threads; returns when all
// bands are done. `pixelsPerRow` sizes the work so small pictures stay on one thread.
// Bands run on other threads: take pixel pointers (bits(), not scanLine()) before the
// call, since a non-const QImage accessor checks for sharing without a lock.
template <class Body>
void ParallelRows(int rows, qint64 pixelsPerRow, Body body)
{
    const qint64 minPixelsPerBand = std::max<qint64>(1, MinPixelsPerBand.load());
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
