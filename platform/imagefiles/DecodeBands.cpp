#include "platform/imagefiles/DecodeBands.h"

#include "platform/imagefiles/SrgbTransform.h"
#include "platform/imaging/PictureBuffer.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstring>

namespace {
// About half a million pixels a band: small enough that the band left after the last
// row is decoded takes a few milliseconds, large enough that handing it over costs nothing.
constexpr int PixelsPerBand = 1 << 19;
constexpr int RowGranule = 16; // libjpeg delivers up to 16 rows at a time
constexpr int Block = 64;      // columns per block of a transposing turn

bool Turns(int orientation) { return orientation >= 2 && orientation <= 8; }
bool Swaps(int orientation) { return orientation >= 5 && orientation <= 8; }

// Writes rows [first, end) of the w x h picture `src` to their upright places in `dst`.
void TurnBand(int orientation, const uchar* src, qsizetype sStride, int w, int h, int first, int end, uchar* dst,
              qsizetype dStride)
{
    if (!Swaps(orientation)) {
        const bool flipX = orientation == 2 || orientation == 3;
        const bool flipY = orientation == 3 || orientation == 4;
        for (int y = first; y < end; ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(src + y * sStride);
            auto* d = reinterpret_cast<QRgb*>(dst + qsizetype(flipY ? h - 1 - y : y) * dStride);
            if (flipX)
                std::reverse_copy(s, s + w, d);
            else
                std::memcpy(d, s, size_t(w) * 4);
        }
        return;
    }
    // Source column x becomes target row x (5, 6) or w - 1 - x (7, 8); source row y
    // becomes target column y (5, 8) or h - 1 - y (6, 7).
    const bool flipRows = orientation == 7 || orientation == 8;
    const bool flipColumns = orientation == 6 || orientation == 7;
    for (int bx = 0; bx < w; bx += Block) {
        const int bxEnd = std::min(w, bx + Block);
        for (int x = bx; x < bxEnd; ++x) {
            auto* d = reinterpret_cast<QRgb*>(dst + qsizetype(flipRows ? w - 1 - x : x) * dStride);
            const uchar* s = src + qsizetype(first) * sStride + qsizetype(x) * 4;
            if (flipColumns)
                for (int y = first; y < end; ++y, s += sStride)
                    d[h - 1 - y] = *reinterpret_cast<const QRgb*>(s);
            else
                for (int y = first; y < end; ++y, s += sStride)
                    d[y] = *reinterpret_cast<const QRgb*>(s);
        }
    }
}
} // namespace

DecodeBands::DecodeBands(int orientationValue, const QByteArray& profile, bool convertColours)
    : orientation(orientationValue),
      icc(profile),
      convert(convertColours)
{ }

DecodeBands::~DecodeBands() { Wait(); }

void DecodeBands::Start(const QImage& image, uchar* bits, const QByteArray& decoderIcc)
{
    if (convert)
        transform = std::make_unique<SrgbTransform>(QColorSpace(), icc.isEmpty() ? decoderIcc : icc);
    source = image;
    writable = bits;
    sourceBits = bits;
    if (Turns(orientation)) {
        const bool swap = Swaps(orientation);
        target = proc::NewImage(swap ? image.height() : image.width(), swap ? image.width() : image.height(), false);
        targetBits = target.bits(); // the only non-const access, before any worker starts
    }
    rowsPerBand =
        std::max(RowGranule, (PixelsPerBand / std::max(1, image.width()) + RowGranule - 1) / RowGranule * RowGranule);
}

void DecodeBands::Rows(int end)
{
    if (end - submitted >= rowsPerBand || end == source.height())
        Submit(submitted, end);
}

void DecodeBands::Submit(int first, int end)
{
    if (end <= first)
        return;
    submitted = end;
    const bool changes = transform && transform->ChangesPixels();
    if (!changes && !targetBits)
        return;
    work.push_back(QtConcurrent::run([this, first, end, changes] {
        const qsizetype stride = source.bytesPerLine();
        if (changes)
            transform->Apply(writable + first * stride, source.width(), end - first, stride, source.format());
        if (targetBits)
            TurnBand(orientation, sourceBits, stride, source.width(), source.height(), first, end, targetBits,
                     target.bytesPerLine());
    }));
}

void DecodeBands::Wait()
{
    for (QFuture<void>& f : work)
        f.waitForFinished();
    work.clear();
}

QImage DecodeBands::Finish()
{
    Submit(submitted, source.height());
    Wait();
    QImage out = targetBits ? target : source;
    source = target = QImage();
    return out;
}
