#include "platform/imagefiles/JpegEncoder.h"

#include "platform/imagefiles/LibJpegError.h"

#include <cstdlib>
#include <vector>

namespace {
// Runs the compression; only trivially destructible state lives here, so the
// longjmp out of libjpeg skips no destructor.
bool Compress(const QImage& rgb, int quality, int dpiX, int dpiY, unsigned char** out, unsigned long* size,
              unsigned char* row, char* message)
{
    jpeg_compress_struct info;
    LibJpegError err;
    info.err = err.Install();
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, size);
    info.image_width = JDIMENSION(rgb.width());
    info.image_height = JDIMENSION(rgb.height());
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo reads Qt's 32-bit pixels (B, G, R, X in memory) as they are.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
#else
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
#endif
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // Optimised Huffman tables save a few per cent of the file at the price of a
    // second pass over every coefficient; not worth it for sheets and photos.
    info.optimize_coding = FALSE;
    info.write_JFIF_header = TRUE;
    info.density_unit = 1; // dots per inch
    info.X_density = UINT16(qBound(1, dpiX, 65535));
    info.Y_density = UINT16(qBound(1, dpiY, 65535));
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
#ifdef JCS_EXTENSIONS
        Q_UNUSED(row);
        JSAMPROW rows[1] = {const_cast<JSAMPROW>(rgb.constScanLine(int(info.next_scanline)))};
#else
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < rgb.width(); ++x) {
            row[3 * x] = static_cast<unsigned char>(qRed(src[x]));
            row[3 * x + 1] = static_cast<unsigned char>(qGreen(src[x]));
            row[3 * x + 2] = static_cast<unsigned char>(qBlue(src[x]));
        }
        JSAMPROW rows[1] = {row};
#endif
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}
} // namespace

QByteArray JpegEncoder::Encode(const QImage& image, int quality, int dpiX, int dpiY, QString& error)
{
    if (image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION) {
        error = QStringLiteral("Bild zu groß für JPEG");
        return {};
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<unsigned char> row(size_t(rgb.width()) * 3);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = Compress(rgb, qBound(1, quality, 100), dpiX, dpiY, &out, &size, row.data(), message);
    QByteArray bytes = ok ? QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)) : QByteArray();
    std::free(out);
    if (!ok)
        error = QString::fromLocal8Bit(message);
    return bytes;
}
