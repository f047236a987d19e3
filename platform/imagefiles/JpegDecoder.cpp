#include "platform/imagefiles/JpegDecoder.h"

#include "platform/imagefiles/LibJpegError.h"
#include "platform/imaging/PictureBuffer.h"

#include <algorithm>
#include <cstdlib>

namespace {
#ifdef JCS_ALPHA_EXTENSIONS
// QRgb in memory: B G R A on little-endian machines, A R G B on big-endian ones;
// libjpeg sets the alpha byte to 255.
constexpr J_COLOR_SPACE RgbOut = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
constexpr bool HasRgbOut = true;
#else
constexpr J_COLOR_SPACE RgbOut = JCS_RGB;
constexpr bool HasRgbOut = false;
#endif

bool Handled(const jpeg_decompress_struct& info)
{
    return HasRgbOut && info.data_precision == 8 &&
           ((info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE) ||
            (info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB)));
}

// The dots per metre as Qt's reader computes them; 0 when the header gives no unit.
int DotsPerMetre(int unit, int density)
{
    return unit == 1 ? int(100. * density / 2.54) : unit == 2 ? 100 * density : 0;
}

// Only trivially destructible state lives in this frame; `out` belongs to the caller
// and is given its buffer before the first row is decoded.
JpegDecoder::Result Read(const QByteArray& jpeg, qint64 limitBytes, QImage& out, QByteArray& icc, LibJpegError& err,
                         JpegDecoder::Bands* bands)
{
    jpeg_decompress_struct info;
    info.err = err.Install();
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return JpegDecoder::Result::Broken;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (!Handled(info) || qint64(info.image_width) * qint64(info.image_height) * 4 > limitBytes) {
        jpeg_destroy_decompress(&info);
        return JpegDecoder::Result::NotHandled;
    }
    JOCTET* profile = nullptr;
    unsigned int profileSize = 0;
    if (jpeg_read_icc_profile(&info, &profile, &profileSize)) {
        icc = QByteArray(reinterpret_cast<const char*>(profile), qsizetype(profileSize));
        std::free(profile);
    }
    info.out_color_space = RgbOut;
    jpeg_start_decompress(&info);
    uchar* bits = nullptr;
    try {
        out = proc::NewImage(int(info.output_width), int(info.output_height), false);
        if (info.saw_JFIF_marker && info.density_unit != 0 && info.X_density > 0 && info.Y_density > 0) {
            out.setDotsPerMeterX(DotsPerMetre(info.density_unit, info.X_density));
            out.setDotsPerMeterY(DotsPerMetre(info.density_unit, info.Y_density));
        }
        bits = out.bits();
        if (bands)
            bands->Start(out, bits, icc);
    } catch (...) {
        jpeg_destroy_decompress(&info);
        throw;
    }
    const qsizetype stride = out.bytesPerLine();
    constexpr JDIMENSION Batch = 16;
    JSAMPROW rows[Batch];
    while (info.output_scanline < info.output_height) {
        const JDIMENSION n = std::min(Batch, info.output_height - info.output_scanline);
        for (JDIMENSION i = 0; i < n; ++i)
            rows[i] = bits + qsizetype(info.output_scanline + i) * stride;
        if (jpeg_read_scanlines(&info, rows, n) == 0)
            break; // no more data in memory
        if (bands) {
            try {
                bands->Rows(int(info.output_scanline));
            } catch (...) {
                jpeg_destroy_decompress(&info);
                throw;
            }
        }
    }
    jpeg_abort_decompress(&info); // what follows the last row is the completeness check's to judge
    jpeg_destroy_decompress(&info);
    return JpegDecoder::Result::Decoded;
}
} // namespace

JpegDecoder::Result JpegDecoder::Decode(const QByteArray& jpeg, qint64 limitBytes, QImage& out, QByteArray& icc,
                                        QString& error, Bands* bands)
{
    LibJpegError err;
    QImage image;
    const Result result = Read(jpeg, limitBytes, image, icc, err, bands);
    if (result == Result::Broken)
        error = QString::fromLocal8Bit(err.message);
    if (result == Result::Decoded)
        out = std::move(image);
    return result;
}
