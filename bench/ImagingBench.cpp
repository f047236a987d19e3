// Times the picture operations against libvips and plain threaded C loops on the same
// pixels, in one run, and prints each ratio with its target. See bench/README.md.
#include "bench/BenchReference.h"
#include "bench/LibRawReference.h"
#include "bench/ProcessMemory.h"
#include "platform/imaging/Processor.h"

#include "platform/imagefiles/FilePreview.h"
#include "platform/imagefiles/ImageIO.h"
#include "platform/imagefiles/Jpeg2000Codec.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>

namespace {

// Median wall time in milliseconds of `runs` calls of op, each after its own setup.
double Time(const std::function<void()>& setup, const std::function<void()>& op, int runs = 7)
{
    std::vector<double> ms;
    for (int i = 0; i <= runs; ++i) {
        setup();
        QElapsedTimer t;
        t.start();
        op();
        if (i > 0) // the first run warms caches and thread pools
            ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}
double Time(const std::function<void()>& op, int runs = 7)
{
    return Time([] {}, op, runs);
}

// Median wall times of a and b, taken in turns, so that a change in the machine's load
// falls on both alike; for short operations timed against each other.
std::pair<double, double> TimeInTurns(const std::function<void()>& a, const std::function<void()>& b, int runs)
{
    std::vector<double> msA, msB;
    for (int i = 0; i <= runs; ++i)
        for (auto [op, ms] : {std::pair{&a, &msA}, std::pair{&b, &msB}}) {
            QElapsedTimer t;
            t.start();
            (*op)();
            if (i > 0)
                ms->push_back(t.nsecsElapsed() / 1e6);
        }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    return {median(msA), median(msB)};
}

int failures = 0;

// limit > 0: ratio must be at most limit; limit < 0: at least -limit.
// `extra` goes at the end of the line.
void Report(const char* what, double ours, const char* refName, double ref, double limit, const char* unit = "ms",
            const QByteArray& extra = {})
{
    const double ratio = ours / ref;
    const bool ok = limit > 0 ? ratio <= limit : ratio >= -limit;
    if (!ok)
        ++failures;
    std::printf("%-34s ours %9.1f %-2s | %-22s %9.1f %-2s | ratio %5.2f  target %s%.1f  %s%s\n", what, ours, unit,
                refName, ref, unit, ratio, limit > 0 ? "<= " : ">= ", std::abs(limit), ok ? "met" : "MISSED",
                extra.constData());
}

Picture Open(const QString& path, bool convert = true)
{
    Picture pic;
    IOParams io;
    io.EnableCMS = convert;
    ImageIO::LoadFromFileAuto(path, pic, io); // its Error names the file
    return pic;
}

// PSNR of a against b over `area`, all three channels.
double Psnr(const QImage& a, const QImage& b, QRect area, int dx = 0, int dy = 0)
{
    double se = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y + dy));
        auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            for (int d :
                 {qRed(p[x + dx]) - qRed(q[x]), qGreen(p[x + dx]) - qGreen(q[x]), qBlue(p[x + dx]) - qBlue(q[x])})
                se += d * d;
    }
    const double mse = se / (3.0 * area.width() * area.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Gratings all beyond the new sampling rate of a 4000 x 6000 -> 413 x 531 reduction
// (its Nyquist periods are 19.4 px across and 22.6 px down), plus one well inside it.
// A clean reduction leaves flat grey plus the coarse grating.
QImage Gratings(int w, int h, bool withPassband)
{
    struct G
    {
        double fx, fy, amp;
    };
    const G fine[] = {{1 / 3.0, 0, 20},        {0, 1 / 4.0, 20},         {1 / 7.0, 1 / 9.0, 20},
                      {1 / 5.0, -1 / 6.0, 20}, {1 / 11.0, 1 / 13.0, 20}, {1 / 15.0, 0, 20}};
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* p = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            double v = 128;
            for (const G& g : fine)
                v += g.amp * std::sin(2 * M_PI * (g.fx * x + g.fy * y));
            if (withPassband)
                v += 60 * std::sin(2 * M_PI * x / 200.0);
            const int c = std::clamp(int(std::lround(v)), 0, 255);
            p[x] = qRgb(c, c, c);
        }
    }
    return img;
}

// RMS of the green channel around `expected(x)` (x in target pixels).
double Rms(const QImage& img, const std::function<double(int)>& expected)
{
    double se = 0;
    const int margin = 4; // edge handling differs; judge the inside
    for (int y = margin; y < img.height() - margin; ++y)
        for (int x = margin; x < img.width() - margin; ++x) {
            const double d = qGreen(img.pixel(x, y)) - expected(x);
            se += d * d;
        }
    return std::sqrt(se / ((img.width() - 2.0 * margin) * (img.height() - 2.0 * margin)));
}

void Scaling(const Picture& photo)
{
    const int w = 413, h = 531;
    Picture p;
    const double ours = Time([&] { p = photo; }, [&] { proc::Resample(p, w, h, proc::Filter::Bicubic); });
    QSize vsize;
    const double vips = Time([&] { vsize = ref::VipsResize(photo.Image(), w, h); });
    Report("scale 24 MP to 413 x 531", ours, "vips_resize", vips, 1.0);
    if (vsize != QSize(w, h))
        std::printf("    (vips_resize made %d x %d)\n", vsize.width(), vsize.height());

    // Aliasing: what survives of detail the new size cannot hold (lower is cleaner),
    // and how much of a coarse grating is kept (closer to 60 is truer).
    const QImage fine = Gratings(photo.Width(), photo.Height(), false);
    Picture ourFine{fine};
    proc::Resample(ourFine, w, h, proc::Filter::Bicubic);
    const QImage vipsFine = ref::VipsResizeImage(fine, w, h);
    const double aliasOurs = Rms(ourFine.Image(), [](int) { return 128.0; });
    const double aliasVips = Rms(vipsFine, [](int) { return 128.0; });
    Report("  aliasing: RMS of detail > Nyquist", aliasOurs, "vips_resize", aliasVips, 1.0, "");
    const QImage coarse = Gratings(photo.Width(), photo.Height(), true);
    Picture ourCoarse{coarse};
    proc::Resample(ourCoarse, w, h, proc::Filter::Bicubic);
    const QImage vipsCoarse = ref::VipsResizeImage(coarse, w, h);
    const double sx = double(photo.Width()) / w;
    auto wave = [&](int x) { return 128 + 60 * std::sin(2 * M_PI * ((x + 0.5) * sx - 0.5) / 200.0); };
    std::printf("    coarse grating (20 px) kept: error RMS ours %.2f, vips %.2f (grey levels)\n",
                Rms(ourCoarse.Image(), wave), Rms(vipsCoarse, wave));

    // Sharpness: how much of a grating 3 target pixels long survives (1 = all).
    QImage mid(photo.Width(), photo.Height(), QImage::Format_RGB32);
    for (int y = 0; y < mid.height(); ++y)
        for (int x = 0; x < mid.width(); ++x) {
            const int c = int(std::lround(128 + 60 * std::sin(2 * M_PI * x / (3 * sx))));
            mid.setPixel(x, y, qRgb(c, c, c));
        }
    Picture ourMid{mid};
    proc::Resample(ourMid, w, h, proc::Filter::Bicubic);
    const QImage vipsMid = ref::VipsResizeImage(mid, w, h);
    auto flat = [](int) { return 128.0; };
    std::printf("    detail 3 px long kept: ours %.2f, vips %.2f\n", Rms(ourMid.Image(), flat) * std::sqrt(2.0) / 60,
                Rms(vipsMid, flat) * std::sqrt(2.0) / 60);
}

void Rotation(const Picture& photo)
{
    Picture p;
    const double ours =
        Time([&] { p = photo; }, [&] { proc::Rotate(p, 7.5, true, proc::Filter::Bicubic, Qt::white); }, 5);
    const double vips = Time([&] { ref::VipsRotate(photo.Image(), 7.5); }, 5);
    Report("free rotation 7.5 deg, 24 MP", ours, "vips_rotate bicubic", vips, 1.0);

    // Round trip: +7.5 then -7.5, cut back to the original size around the centre.
    proc::Rotate(p, -7.5, true, proc::Filter::Bicubic, Qt::white);
    const int w = photo.Width(), h = photo.Height();
    proc::Crop(p, (p.Width() - w) / 2, (p.Height() - h) / 2, w, h, Qt::white);
    const QRect inner(4, 4, w - 8, h - 8); // the outermost pixels blended with the background
    const double psnr = Psnr(p.Image(), photo.Image(), inner);
    double bestShifted = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (dx || dy)
                bestShifted =
                    std::max(bestShifted, Psnr(p.Image(), photo.Image(), inner.adjusted(1, 1, -1, -1), dx, dy));
    const bool ok = psnr >= 41 && psnr > bestShifted;
    failures += !ok;
    std::printf("  round trip +7.5/-7.5: PSNR %.2f dB (best one-pixel shift %.2f dB)  target >= 41 dB, no shift  %s\n",
                psnr, bestShifted, ok ? "met" : "MISSED");
}

void Kernels(const Picture& photo, const Picture& photo12)
{
    Picture p;
    QImage q;
    auto fresh = [&] {
        p = photo;
        p.Image().bits();
    };
    auto freshRef = [&] {
        q = photo.Image();
        q.bits();
    };

    const double quarterOurs =
        Time([&] { p = photo; }, [&] { proc::Rotate(p, 90, false, proc::Filter::Fast, Qt::white); });
    // The reference writes into memory touched before (the loop alone); ours includes
    // making its new picture.
    QImage turned(photo.Height(), photo.Width(), QImage::Format_RGB32);
    turned.fill(0);
    const double quarterRef = Time([&] { ref::QuarterTurn(photo.Image(), turned); });
    Report("quarter turn, 24 MP", quarterOurs, "plain threaded loop", quarterRef, 2.0);

    const double greyOurs = Time(fresh, [&] { proc::ConvertToGray(p); });
    const double greyRef = Time(freshRef, [&] { ref::Grey(q); });
    Report("grey, 24 MP", greyOurs, "plain threaded loop", greyRef, 2.0);

    QRgb avg = 0;
    unsigned avgRef = 0;
    const double avgOurs = Time([&] { avg = proc::CalcAverageRGB(photo); });
    const double avgPlain = Time([&] { avgRef = ref::Average(photo.Image()); });
    Report("average colour, 24 MP", avgOurs, "plain threaded loop", avgPlain, 2.0);
    if ((avg & 0xffffff) != avgRef)
        std::printf("    average differs: %06x vs %06x\n", avg & 0xffffff, avgRef);

    const proc::Lut all = proc::CurveLut({{0, 0}, {64, 80}, {192, 210}, {255, 255}});
    const proc::Lut red = proc::CurveLut({{0, 10}, {255, 245}});
    const proc::Lut id = proc::CurveLut({});
    proc::Lut r{}, g{}, b{};
    for (int v = 0; v < 256; ++v)
        r[v] = all[red[v]], g[v] = all[v], b[v] = all[v];
    const double lutOurs = Time(
        [&] {
            p = photo12;
            p.Image().bits();
        },
        [&] { proc::ApplyCurves(p, red, id, id, all); });
    const double lutRef = Time(
        [&] {
            q = photo12.Image();
            q.bits();
        },
        [&] { ref::Lut(q, r.data(), g.data(), b.data()); });
    Report("curve tables, 12 MP", lutOurs, "plain threaded loop", lutRef, 2.0);
}

void Sheet(const Picture& photo)
{
    // A passport crop out of the photo, the gap, then 4 columns x 2 rows.
    Picture p;
    const double ours =
        Time([&] { p = photo; },
             [&] {
                 proc::Crop(p, 1300, 1800, 1400, 1800, Qt::white);
                 proc::ImageResize(p, 1425, 1825, proc::HAlign::Center, proc::VAlign::Center, Qt::white);
                 proc::MakeTile(p, 4, 2);
             });
    const size_t bytes = size_t(p.Image().sizeInBytes());
    // Into memory touched before: the copy alone. Ours includes making three pictures.
    std::vector<char> from(bytes, 1), to(bytes, 0);
    const double copy = Time([&] { std::memcpy(to.data(), from.data(), bytes); });
    Report("2 x 4 sheet (crop, gap 25, tile)", ours, "memcpy of sheet bytes", copy, 3.0);
}

// The largest camera raw sample: our whole load against LibRaw's own decode of the file
// into an 8-bit picture; and the memory our load needs on top of what was resident
// before, against the decoded picture (RGB32).
void RawOpen()
{
    const QString raw = QStringLiteral(KADRELLO_SAMPLES "/raw/IMG_5952.CR2");
    Picture pic = Open(raw); // warms up LibRaw's threads and the plugins
    pic = Picture();
    bench::ResetPeak();
    const long before = bench::StatusKb("VmRSS:");
    pic = Open(raw);
    const double extraMB = (bench::StatusKb("VmHWM:") - before) / 1024.0;
    const double pictureMB = double(pic.Image().sizeInBytes()) / (1 << 20);
    pic = Picture();
    QSize size;
    const double ours = Time([&] { pic = Open(raw); }, 5);
    const double libraw = Time([&] { size = ref::LibRawDecode(raw); }, 5);
    Report("open camera raw (CR2, 8 MP)", ours, "LibRaw decode to 8 bit", libraw, 1.2);
    if (size != pic.Image().size())
        std::printf("    (LibRaw made %d x %d, ours %d x %d)\n", size.width(), size.height(), pic.Width(),
                    pic.Height());
    const bool ok = extraMB <= 4 * pictureMB;
    failures += !ok;
    std::printf("    memory of the load %.0f MB for a picture of %.0f MB: %.2f x  target <= 4.0  %s\n", extraMB,
                pictureMB, extraMB / pictureMB, ok ? "met" : "MISSED");
}

// The file dialogs' preview, made at every selection on the window's thread: the raw
// sample and the camera JPEG by their embedded thumbnails, a copy of the JPEG without
// one decoded at reduced size. Each beside the whole load it replaces, against its goal
// in milliseconds; the decoded JPEG's also beside its floor, libjpeg-turbo's decode at an
// eighth of the size (the entropy decoding of the whole file, which cannot be split
// without restart markers, stays).
void Previews(const QString& camera, QSize stored)
{
    const QString bare = QFileInfo(camera).path() + QStringLiteral("/camera24-nothumb.jpg");
    constexpr int Side = 160; // the dialogs' preview
    const struct
    {
        const char* what;
        QString file;
        double goal;
    } lines[] = {
        {"preview camera raw (CR2, 8 MP)", QStringLiteral(KADRELLO_SAMPLES "/raw/IMG_5952.CR2"), 100},
        {"preview camera JPEG (24 MP)", camera, 50},
        {"preview JPEG, no thumbnail (24 MP)", bare, 50},
    };
    for (const auto& line : lines) {
        if (!QFileInfo::exists(line.file))
            continue;
        QImage small;
        const double ours = Time([&] { small = FilePreview::Load(line.file, Side); });
        const double whole = Time([&] { Open(line.file); }, 3);
        const bool ok = !small.isNull() && ours <= line.goal;
        failures += !ok;
        std::printf("%-34s ours %9.1f ms | %-22s %9.1f ms | %d x %d  goal <= %.0f ms  %s", line.what, ours,
                    "whole load", whole, small.width(), small.height(), line.goal, ok ? "met" : "MISSED");
        if (line.file == bare) {
            QImage eighth((stored.width() + 7) / 8, (stored.height() + 7) / 8, QImage::Format_RGB32);
            eighth.fill(0);
            const double floor = Time([&] { ref::JpegDecodeOnly(bare, eighth, 8); });
            std::printf("  | floor (libjpeg-turbo 1/8 decode, 1 thread) %.1f ms, ours / floor %.2f", floor,
                        ours / floor);
        }
        std::printf("\n");
    }
}

void Jpeg(const Picture& photo)
{
    const double ours = Time([&] { ImageIO::SaveToJpegStream(photo, 90); }, 3);
    const double vips = Time([&] { ref::VipsJpeg(photo.Image(), 90, false); }, 3);
    Report("JPEG save 24 MP, quality 90", ours, "vips_jpegsave 4:4:4", vips, 1.2);
}

// The fast save's scaled output. Both write a file; ours goes through the atomic
// replacement (a temporary file, fsync, rename), so the line also shows the encoding
// alone of both, into memory. Quality: both files read back through our loader.
void Jpeg2000(const Picture& photo)
{
    Picture small = photo;
    proc::Resample(small, 413, 531, proc::Filter::Bicubic);
    const QByteArray rgb = ref::PackedRgb(small.Image());
    const int w = small.Width(), h = small.Height();
    QTemporaryDir dir;
    const QString oursPath = dir.filePath("ours.jp2"), vipsPath = dir.filePath("vips.jp2");
    IOParams io;
    const auto [ours, vips] =
        TimeInTurns([&] { ImageIO::SaveToFile(oursPath, small, io); }, [&] { ref::VipsJp2(rgb, w, h, vipsPath); }, 15);
    QString why;
    const auto [oursEncode, vipsEncode] = TimeInTurns([&] { Jpeg2000Codec::Encode(small.Image(), 300, 300, why); },
                                                      [&] { ref::VipsJp2Buffer(rgb, w, h); }, 15);

    const double psnrOurs = Psnr(Open(oursPath, false).Image(), small.Image(), small.Image().rect());
    const double psnrVips = Psnr(Open(vipsPath, false).Image(), small.Image(), small.Image().rect());
    const bool quality = psnrOurs >= psnrVips;
    if (!quality)
        ++failures;
    Report("JPEG 2000 save 413 x 531", ours, "vips_jp2ksave", vips, 1.0, "ms",
           QByteArray("  | PSNR ours ") + QByteArray::number(psnrOurs, 'f', 2) + " dB, vips " +
               QByteArray::number(psnrVips, 'f', 2) + " dB (ours >= vips: " + (quality ? "met" : "MISSED") + ")");
    std::printf("    files ours %lld bytes, vips %lld bytes; encoding alone into memory: ours %.1f ms, vips %.1f ms\n",
                QFileInfo(oursPath).size(), QFileInfo(vipsPath).size(), oursEncode, vipsEncode);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s camera24.jpg photo12.jpg [open | jp2]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QImageReader::setAllocationLimit(0);
    ref::VipsInit(argv[0]);
    try {
        const QString camera = QString::fromLocal8Bit(argv[1]);
        Picture photo;
        const double openOurs = Time([&] { photo = Open(camera); }, 3);
        const double openVips = Time([&] { ref::VipsOpen(camera); }, 3);
        std::printf("picture %d x %d, %u threads\n", photo.Width(), photo.Height(),
                    std::thread::hardware_concurrency());
        QImage decoded(photo.Height(), photo.Width(), QImage::Format_RGB32); // as stored: not yet upright
        decoded.fill(0);
        const double floor = Time([&] { ref::JpegDecodeOnly(camera, decoded); }, 3);
        Report("open camera JPEG (EXIF + ICC)", openOurs, "vips load+autorot+icc", openVips, 0.9, "ms",
               QByteArray("  | floor (libjpeg-turbo decode, 1 thread) ") + QByteArray::number(floor, 'f', 1) +
                   " ms, ours / floor " + QByteArray::number(openOurs / floor, 'f', 2));
        std::printf("    of which decoding and turning (no colour profile): %.1f ms\n",
                    Time([&] { Open(camera, false); }, 3));
        RawOpen();
        Previews(camera, decoded.size());
        if (argc > 3 && qstrcmp(argv[3], "open") == 0) { // the opening lines alone
            ref::VipsShutdown();
            return failures == 0 ? 0 : 1;
        }
        if (argc > 3 && qstrcmp(argv[3], "jp2") == 0) { // the JPEG 2000 line alone
            Jpeg2000(photo);
            ref::VipsShutdown();
            return failures == 0 ? 0 : 1;
        }
        const Picture photo12 = Open(QString::fromLocal8Bit(argv[2]));

        Rotation(photo);
        Kernels(photo, photo12);
        Scaling(photo);
        Sheet(photo);
        Jpeg(photo);
        Jpeg2000(photo);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "benchmark failed: %s\n", e.what());
        return 1;
    }
    ref::VipsShutdown();
    std::printf("%d target(s) missed\n", failures);
    return failures == 0 ? 0 : 1;
}
