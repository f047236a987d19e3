#include "platform/imagefiles/JpegEncoder.h"

#include "platform/imagefiles/LibJpegError.h"

#include <QBuffer>

#include <vector>

namespace {

// libjpeg's destination: a fixed buffer emptied into the device whenever it is full.
// A device that takes no more bytes marks the output failed; compression goes on into
// the buffer and the caller reports the failure at the end.
struct DeviceDestination
{
    jpeg_destination_mgr base;
    QIODevice* device;
    JOCTET* buffer;
    size_t size;
    bool failed;

    static DeviceDestination* Of(j_compress_ptr info) { return reinterpret_cast<DeviceDestination*>(info->dest); }

    void Write(size_t n)
    {
        if (!failed && n > 0 && device->write(reinterpret_cast<const char*>(buffer), qint64(n)) != qint64(n))
            failed = true;
        base.next_output_byte = buffer;
        base.free_in_buffer = size;
    }
    static void Init(j_compress_ptr info) { Of(info)->Write(0); }
    static boolean Empty(j_compress_ptr info)
    {
        // libjpeg calls this with the whole buffer full, whatever free_in_buffer says.
        Of(info)->Write(Of(info)->size);
        return TRUE;
    }
    static void Term(j_compress_ptr info)
    {
        DeviceDestination* d = Of(info);
        d->Write(d->size - d->base.free_in_buffer);
    }
};

// Runs the compression; only trivially destructible state lives here, so the
// longjmp out of libjpeg skips no destructor.
bool Compress(const QImage& rgb, int quality, int dpiX, int dpiY, DeviceDestination* dest,
              const JpegEncoder::Marker* markers, qsizetype markerCount, unsigned char* row, char* message)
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
    dest->base.init_destination = DeviceDestination::Init;
    dest->base.empty_output_buffer = DeviceDestination::Empty;
    dest->base.term_destination = DeviceDestination::Term;
    info.dest = &dest->base;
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
    for (qsizetype i = 0; i < markerCount; ++i)
        jpeg_write_marker(&info, markers[i].Code, reinterpret_cast<const JOCTET*>(markers[i].Payload.constData()),
                          unsigned(markers[i].Payload.size()));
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

bool JpegEncoder::EncodeTo(QIODevice& out, const QImage& image, int quality, int dpiX, int dpiY,
                           const QList<Marker>& markers, QString& error)
{
    if (image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION) {
        error = QStringLiteral("Bild zu groß für JPEG");
        return false;
    }
    for (const Marker& m : markers)
        if (m.Payload.size() > 65533) { // the segment's length field counts itself
            error = QStringLiteral("Die Metadaten passen nicht in ein JPEG-Segment");
            return false;
        }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<unsigned char> row(size_t(rgb.width()) * 3);
    std::vector<JOCTET> buffer(size_t(256) << 10);
    DeviceDestination dest{{}, &out, buffer.data(), buffer.size(), false};
    char message[JMSG_LENGTH_MAX] = {};
    if (!Compress(rgb, qBound(1, quality, 100), dpiX, dpiY, &dest, markers.constData(), markers.size(), row.data(),
                  message)) {
        error = QString::fromLocal8Bit(message);
        return false;
    }
    if (dest.failed) {
        error = out.errorString();
        return false;
    }
    return true;
}

QByteArray JpegEncoder::Encode(const QImage& image, int quality, int dpiX, int dpiY, QString& error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!EncodeTo(buffer, image, quality, dpiX, dpiY, {}, error))
        return {};
    return bytes;
}
