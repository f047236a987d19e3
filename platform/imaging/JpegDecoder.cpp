#include "platform/imaging/JpegDecoder.h"

#include "platform/imaging/ProcessorKernels.h"

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

namespace {
struct ErrorManager
{
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, err->message);
    std::longjmp(err->jump, 1);
}
// Warnings (corrupt data, premature end) decode on; the completeness check judges the file.
void OnMessage(j_common_ptr, int) {}

// QRgb in memory: B G R A on little-endian machines, A R G B on big-endian ones.
constexpr J_COLOR_SPACE RgbOut = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

bool Handled(const jpeg_decompress_struct& info)
{
    return info.data_precision == 8
        && ((info.num_components == 1 && info.jpeg_color_space == JCS_GRAYSCALE)
            || (info.num_components == 3 && (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB)));
}

// The dots per metre as Qt's reader computes them; 0 when the header gives no unit.
int DotsPerMetre(int unit, int density)
{
    return unit == 1 ? int(100. * density / 2.54) : unit == 2 ? 100 * density : 0;
}

// Only trivially destructible state lives between setjmp and longjmp; the image is
// allocated before and filled after the jump point is armed.
bool Read(const QByteArray& jpeg, QImage& out, ErrorManager& err)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = RgbOut;
    jpeg_start_decompress(&info);
    uchar* bits = out.bits();
    const qsizetype stride = out.bytesPerLine();
    constexpr int Batch = 16;
    JSAMPROW rows[Batch];
    while (info.output_scanline < info.output_height) {
        const int n = int(std::min<JDIMENSION>(Batch, info.output_height - info.output_scanline));
        for (int i = 0; i < n; ++i)
            rows[i] = bits + qsizetype(info.output_scanline + JDIMENSION(i)) * stride;
        if (jpeg_read_scanlines(&info, rows, JDIMENSION(n)) == 0)
            break;   // suspended: no more data in memory
    }
    jpeg_abort_decompress(&info);   // trailing garbage is no reason to fail
    jpeg_destroy_decompress(&info);
    return true;
}

struct Layout
{
    bool handled = false;
    int w = 0, h = 0, dpmX = 0, dpmY = 0;
};

// Kind, size and resolution from the header alone, so the buffer exists before decoding.
bool Header(const QByteArray& jpeg, Layout& l, ErrorManager& err)
{
    jpeg_decompress_struct info;
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = OnError;
    err.base.emit_message = OnMessage;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    jpeg_calc_output_dimensions(&info);
    l.handled = Handled(info);
    l.w = int(info.output_width);
    l.h = int(info.output_height);
    l.dpmX = info.saw_JFIF_marker ? DotsPerMetre(info.density_unit, info.X_density) : 0;
    l.dpmY = info.saw_JFIF_marker ? DotsPerMetre(info.density_unit, info.Y_density) : 0;
    jpeg_destroy_decompress(&info);
    return true;
}
} // namespace

JpegDecoder::Result JpegDecoder::Decode(const QByteArray& jpeg, qint64 limitBytes, QImage& out, QString& error)
{
    ErrorManager err{};
    Layout l;
    if (!Header(jpeg, l, err)) {
        error = QString::fromLocal8Bit(err.message);
        return Result::Broken;
    }
    if (!l.handled || l.w <= 0 || l.h <= 0 || qint64(l.w) * l.h * 4 > limitBytes)
        return Result::NotHandled;
    QImage image = proc::NewImage(l.w, l.h, false);
    if (!Read(jpeg, image, err)) {
        error = QString::fromLocal8Bit(err.message);
        return Result::Broken;
    }
    if (l.dpmX > 0 && l.dpmY > 0) {
        image.setDotsPerMeterX(l.dpmX);
        image.setDotsPerMeterY(l.dpmY);
    }
    out = std::move(image);
    return Result::Decoded;
}
