#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstddef>
#include <thread>
#include <vector>

// The references the benchmark measures our image operations against: libvips on the
// same pixels, and plain C loops over the same bytes split across threads the
// simplest way.
namespace ref {

// Runs f(firstRow, endRow) on one std::thread per core, each over a band of rows.
template <class F>
void PlainThreads(int rows, F f)
{
    const int n = int(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i)
        threads.emplace_back([=] { f(rows * i / n, rows * (i + 1) / n); });
    for (auto& t : threads)
        t.join();
}

void QuarterTurn(const QImage& in, QImage& out);
void Grey(QImage& img);
unsigned Average(const QImage& img);
void Lut(QImage& img, const unsigned char* r, const unsigned char* g, const unsigned char* b);

// The floor of opening a JPEG: reading the file and libjpeg-turbo's decode on one
// thread (a JPEG without restart markers cannot be split) into `into`, which must be
// allocated and touched before at the file's size (divided by `scaleDenom`, rounded
// up: libjpeg's scaled decoding, 1, 2, 4 or 8), as 32-bit BGRA.
void JpegDecodeOnly(const QString& path, QImage& into, int scaleDenom = 1);

// libvips: each returns the size of the result it computed into memory.
void VipsInit(const char* argv0);
QSize VipsOpen(const QString& path);               // decode, EXIF orientation, ICC to sRGB
QSize VipsRotate(const QImage& img, double angle); // bicubic, canvas grows
QSize VipsResize(const QImage& img, int w, int h); // vips_resize, its default kernel
QImage VipsResizeImage(const QImage& img, int w, int h);
size_t VipsJpeg(const QImage& img, int quality, bool subsample); // JPEG into memory, RGB
// JPEG 2000 of an sRGB picture given as rows of packed R, G, B bytes (PackedRgb), lossy at
// its default quality: to a file, and into memory.
QByteArray PackedRgb(const QImage& img);
void VipsJp2(const QByteArray& rgb, int width, int height, const QString& path);
size_t VipsJp2Buffer(const QByteArray& rgb, int width, int height);
void VipsShutdown();

} // namespace ref
