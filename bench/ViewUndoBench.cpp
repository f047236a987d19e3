// Memory and speed of the photo view's undo list: a 24 MP photo, ten processing
// operations with automatic snapshots (so the list is full), then every snapshot
// undone in turn. Prints the time of each command including its snapshot (what the
// user waits for; older snapshots pack in the background meanwhile), peak resident
// memory and the time of each undo.
//   bench_view_undo [photo]   (default: the astronaut sample, scaled to 6000 x 4000)
#include "bench/ProcessMemory.h"
#include "platform/view/LayeredView.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>

#include <QCoreApplication>
#include <QImageReader>
#include <QThread>
#include <algorithm>

#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {
QByteArray Digest(const Picture& p)
{
    const QImage& img = p.Image();
    return QCryptographicHash::hash(QByteArrayView(img.constBits(), img.sizeInBytes()), QCryptographicHash::Md5);
}

// A camera photo has grain; an enlarged sample without it would pack unrealistically well.
void AddGrain(Picture& p)
{
    quint32 seed = 12345;
    QImage& img = p.Image();
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = static_cast<int>(seed >> 28) - 8; // -8 .. 7
            const QRgb c = row[x];
            row[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                          std::clamp(qBlue(c) + n, 0, 255));
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString file =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KADRELLO_SAMPLES "/photos/astronaut.png");
    QImage source = QImageReader(file).read();
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
        return 1;
    }
    Picture photo(source);
    if (argc <= 1) {
        proc::Resample(photo, 6000, 4000, proc::Filter::Bicubic);
        AddGrain(photo);
    }
    source = QImage();

    LayeredView view;
    view.Layers(0).Bitmap = LayerBitmap(photo);
    photo = Picture();
    view.Proc.AutoUndo = true;
    view.Proc.SetUndoLimit(10);
    const double mb = view.IEBitmap().Image().sizeInBytes() / 1048576.0;
    std::printf("photo: %d x %d, %.0f MB in memory\n", view.IEBitmap().Width(), view.IEBitmap().Height(), mb);

    proc::Lut id, lift;
    for (int i = 0; i < 256; ++i)
        id[static_cast<size_t>(i)] = static_cast<quint8>(i),
        lift[static_cast<size_t>(i)] = static_cast<quint8>(std::min(255, i + 6));
    const std::vector<std::pair<const char*, std::function<void()>>> ops = {
        {"rotate +90", [&] { view.Proc.Rotate(90, true, proc::Filter::Fast); }},
        {"auto white", [&] { view.Proc.WhiteBalance_AutoWhite(); }},
        {"rotate -90", [&] { view.Proc.Rotate(-90, true, proc::Filter::Fast); }},
        {"gain/offset", [&] { view.Proc.AdjustGainOffset(); }},
        {"curves", [&] { view.Proc.ApplyCurves(id, id, id, lift); }},
        {"white at", [&] { view.Proc.WhiteBalance_WhiteAt(100, 100); }},
        {"rotate +90", [&] { view.Proc.Rotate(90, true, proc::Filter::Fast); }},
        {"curves", [&] { view.Proc.ApplyCurves(lift, id, id, id); }},
        {"rotate -90", [&] { view.Proc.Rotate(-90, true, proc::Filter::Fast); }},
        {"grey", [&] { view.Proc.ConvertToGray(); }},
    };

    const long before = bench::StatusKb("VmRSS:");
    bench::ResetPeak();
    std::vector<QByteArray> digests;
    QElapsedTimer t;
    double slowestCommand = 0;
    // The snapshot is taken the way the command takes it (Run: SaveUndo, then the
    // operation), only timed apart.
    view.Proc.AutoUndo = false;
    for (const auto& [name, op] : ops) {
        digests.push_back(Digest(view.IEBitmap()));
        t.start();
        view.Proc.SaveUndo();
        const double snapshot = t.nsecsElapsed() / 1e6;
        op();
        const double ms = t.nsecsElapsed() / 1e6;
        slowestCommand = std::max(slowestCommand, ms);
        std::printf("  %-12s %7.1f ms (command including its snapshot; snapshot %5.1f ms)\n", name, ms, snapshot);
    }
    view.Proc.AutoUndo = true;
    std::printf("snapshots: %d\n", view.Proc.UndoCount());
    const long peakOps = bench::StatusKb("VmHWM:");

    double worst = 0, worstCpu = 0;
    bool allRight = true;
    for (int i = static_cast<int>(digests.size()) - 1; i >= 0; --i) {
        QElapsedTimer u;
        const std::clock_t cpu0 = std::clock();
        u.start();
        view.Proc.Undo();
        const double ms = u.nsecsElapsed() / 1e6;
        // CPU time of all threads: what the undo costs when the machine is not shared.
        const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
        worst = std::max(worst, ms);
        worstCpu = std::max(worstCpu, cpuMs);
        view.Proc.ClearUndo();
        const bool same = Digest(view.IEBitmap()) == digests[static_cast<size_t>(i)];
        allRight = allRight && same;
        std::printf("  undo %2d: %7.1f ms (CPU %6.1f ms on all threads)%s\n", i + 1, ms, cpuMs,
                    same ? "" : "  WRONG PICTURE");
    }
    const long peak = bench::StatusKb("VmHWM:");

    // Reference: a plain copy of the photo into fresh memory, the least any undo of a
    // picture costs; the ratio stays meaningful on a machine shared with other work.
    double copyMs = 1e9;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer c;
        c.start();
        QImage copy = view.IEBitmap().Image().copy();
        copyMs = std::min(copyMs, c.nsecsElapsed() / 1e6);
    }
    std::printf("slowest command: %.1f ms (goal <= 100 ms)\n", slowestCommand);
    std::printf("resident before the operations: %.0f MB\n", before / 1024.0);
    std::printf("peak resident during the operations: %.0f MB (ten raw snapshots alone would be %.0f MB)\n",
                peakOps / 1024.0, 10 * mb);
    std::printf("peak resident including the undos: %.0f MB (goal <= 400 MB)\n", peak / 1024.0);
    std::printf("slowest undo: %.1f ms (goal <= 200 ms); most CPU in one undo: %.1f ms on %d threads\n", worst,
                worstCpu, QThread::idealThreadCount());
    std::printf("plain copy of the photo: %.1f ms; slowest undo / copy: %.1f\n", copyMs, worst / copyMs);
    std::printf("every undo restored its picture exactly: %s\n", allRight ? "yes" : "NO");
    return allRight ? 0 : 1;
}
