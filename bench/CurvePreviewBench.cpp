// The curve dialog's live preview while a point is dragged on a 12 MP photo: preview
// updates per second through the real curve control (mouse moves, tables once per
// change, rows in bands on every core), against a plain threaded LUT loop over the same
// bytes. Run it pinned to two cores: taskset -c 0,1 bench_curve_preview [photo12.jpg]
#include "bench/BenchReference.h"
#include "platform/widgets/CurveControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QMouseEvent>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

namespace {

// A 4243 x 2829 picture: the photo when given, else smooth colour ramps with grain.
QImage Photo12(int argc, char** argv)
{
    const QSize size(4243, 2829);
    if (argc > 1) {
        QImageReader reader(QString::fromLocal8Bit(argv[1]));
        QImage img = reader.read();
        if (!img.isNull())
            return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_RGB32);
        std::fprintf(stderr, "cannot read %s, using a made-up picture\n", argv[1]);
    }
    QImage img(size, QImage::Format_RGB32);
    quint32 seed = 12345;
    for (int y = 0; y < img.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int n = int(seed >> 28) - 8;
            p[x] = qRgb(std::clamp(x * 255 / img.width() + n, 0, 255), std::clamp(y * 255 / img.height() + n, 0, 255),
                        std::clamp((x + y) % 256 + n, 0, 255));
        }
    }
    return img;
}

// CPU seconds of the process, all threads: on a shared machine the wall time also
// counts other programs' turns, the CPU time does not.
double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void Move(CurveControl& c, QPoint p, Qt::MouseButtons buttons)
{
    QMouseEvent e(QEvent::MouseMove, p, c.mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&c, &e);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QImage img = Photo12(argc, argv);
    std::printf("picture %d x %d, %u hardware threads\n", img.width(), img.height(),
                std::max(1u, std::thread::hardware_concurrency()));

    CurveControl control;
    Picture source(img);
    Picture target = source;
    control.AssignSource(source);
    control.SetPreviewTarget(&target, [] {});

    // Grab the middle of the diagonal, then drag it up and down: every step is one change.
    const QPoint grab = control.ToScreen(QPoint(128, 128)).toPoint();
    QMouseEvent press(QEvent::MouseButtonPress, grab, control.mapToGlobal(grab), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&control, &press);
    control.FlushPreview();

    // 1. Every change written at once: what the preview costs per change.
    const int steps = 120;
    QElapsedTimer t;
    t.start();
    double cpu = CpuSeconds();
    for (int i = 0; i < steps; ++i) {
        Move(control, grab + QPoint(0, (i % 40) * 4 - 80), Qt::LeftButton);
        control.FlushPreview();
    }
    const double oursPerSecond = steps / (t.nsecsElapsed() / 1e9);
    const double oursCpuMs = (CpuSeconds() - cpu) * 1000 / steps;

    // 2. The dialog's way: moves every millisecond for two seconds, the event loop
    // writing at most one preview per frame.
    const int before = control.PreviewCount();
    t.restart();
    int moves = 0;
    while (t.elapsed() < 2000) {
        Move(control, grab + QPoint(0, (moves++ % 40) * 4 - 80), Qt::LeftButton);
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    control.FlushPreview();
    const double liveSeconds = t.nsecsElapsed() / 1e9;
    const double livePerSecond = (control.PreviewCount() - before) / liveSeconds;

    // The reference: the same tables through a plain threaded loop over the same bytes.
    const auto tables = control.Curves().Tables();
    QImage bytes = img.copy();
    ref::Lut(bytes, tables[0].data(), tables[1].data(), tables[2].data()); // warm-up
    t.restart();
    cpu = CpuSeconds();
    for (int i = 0; i < steps; ++i)
        ref::Lut(bytes, tables[0].data(), tables[1].data(), tables[2].data());
    const double refPerSecond = steps / (t.nsecsElapsed() / 1e9);
    const double refCpuMs = (CpuSeconds() - cpu) * 1000 / steps;

    const double ratio = oursPerSecond / refPerSecond;
    std::printf("curve preview, every change written  %7.1f updates/s   target >= 30   %s\n", oursPerSecond,
                oursPerSecond >= 30 ? "met" : "MISSED");
    std::printf("curve preview, live drag (%d moves)  %7.1f updates/s   (at most one per %d ms frame)\n", moves,
                livePerSecond, CurveControl::FrameMs);
    std::printf("plain threaded LUT loop, same bytes   %7.1f passes/s\n", refPerSecond);
    std::printf("ratio ours / plain loop               %7.2f         target >= 0.8  %s\n", ratio,
                ratio >= 0.8 ? "met" : "MISSED");
    std::printf("CPU time per update: ours %.1f ms, plain loop %.1f ms; on two idle cores about %.0f updates/s\n",
                oursCpuMs, refCpuMs, 2000.0 / oursCpuMs);
    return oursPerSecond >= 30 && ratio >= 0.8 ? 0 : 1;
}
