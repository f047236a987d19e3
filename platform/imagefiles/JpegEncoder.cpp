#include "platform/imagefiles/JpegEncoder.h"

#include "platform/imagefiles/ByteOrder.h"
#include "platform/imagefiles/LibJpegError.h"

#include <QBuffer>
#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

namespace {

constexpr int BlockRows = 8;              // rows of a block row at full-resolution colour
constexpr int MaxRestartInterval = 65535; // blocks; the restart interval is a 16-bit field
constexpr int IntervalsPerStripe = 8;     // one round of the eight restart marker numbers
constexpr int StripeGranule = BlockRows * IntervalsPerStripe;
constexpr int RowsPerCall = 16;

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
        // Called from inside libjpeg: nothing may unwind through it, so a device that
        // runs out of memory counts as a failed write.
        try {
            if (!failed && n > 0 && device->write(reinterpret_cast<const char*>(buffer), qint64(n)) != qint64(n))
                failed = true;
        } catch (const std::exception&) {
            failed = true;
        }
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

// One compression: the whole picture or one stripe of it.
struct Job
{
    const uchar* bits; // the first row, 32-bit pixels
    qsizetype bytesPerLine;
    int width, rows;
    int quality, dpiX, dpiY;
    unsigned restartInterval; // blocks between restart markers; 0 for none
    bool fileHeader;          // JFIF, tables and markers; a later stripe needs its frame and scan alone
    const JpegEncoder::Marker* markers;
    qsizetype markerCount;
};

// Runs the compression; only trivially destructible state lives here, so the
// longjmp out of libjpeg skips no destructor.
bool Compress(const Job& job, DeviceDestination* dest, unsigned char* row, char* message)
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
    info.image_width = JDIMENSION(job.width);
    info.image_height = JDIMENSION(job.rows);
#ifdef JCS_EXTENSIONS
    // libjpeg-turbo reads Qt's 32-bit pixels (B, G, R, X in memory) as they are.
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
#else
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
#endif
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job.quality, TRUE);
    // Optimised Huffman tables save a few per cent of the file at the price of a
    // second pass over every coefficient; not worth it for sheets and photos. The
    // standard tables are also what lets stripes compressed apart share one header.
    info.optimize_coding = FALSE;
    info.restart_interval = job.restartInterval;
    info.write_JFIF_header = job.fileHeader ? TRUE : FALSE;
    info.density_unit = 1; // dots per inch
    info.X_density = UINT16(qBound(1, job.dpiX, 65535));
    info.Y_density = UINT16(qBound(1, job.dpiY, 65535));
    for (int c = 0; c < info.num_components; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (!job.fileHeader)
        jpeg_suppress_tables(&info, TRUE);
    jpeg_start_compress(&info, job.fileHeader ? TRUE : FALSE);
    for (qsizetype i = 0; i < job.markerCount; ++i)
        jpeg_write_marker(&info, job.markers[i].Code,
                          reinterpret_cast<const JOCTET*>(job.markers[i].Payload.constData()),
                          unsigned(job.markers[i].Payload.size()));
    JSAMPROW rows[RowsPerCall];
    while (info.next_scanline < info.image_height) {
        const int first = int(info.next_scanline);
#ifdef JCS_EXTENSIONS
        Q_UNUSED(row);
        const int n = std::min(RowsPerCall, job.rows - first);
        for (int i = 0; i < n; ++i)
            rows[i] = const_cast<JSAMPROW>(job.bits + (first + i) * job.bytesPerLine);
#else
        const int n = 1;
        const auto* src = reinterpret_cast<const QRgb*>(job.bits + first * job.bytesPerLine);
        for (int x = 0; x < job.width; ++x) {
            row[3 * x] = static_cast<unsigned char>(qRed(src[x]));
            row[3 * x + 1] = static_cast<unsigned char>(qGreen(src[x]));
            row[3 * x + 2] = static_cast<unsigned char>(qBlue(src[x]));
        }
        rows[0] = row;
#endif
        jpeg_write_scanlines(&info, rows, JDIMENSION(n));
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

bool OnePass(QIODevice& out, const Job& job, QString& error)
{
    std::vector<unsigned char> row(size_t(job.width) * 3);
    std::vector<JOCTET> buffer(size_t(256) << 10);
    DeviceDestination dest{{}, &out, buffer.data(), buffer.size(), false};
    char message[JMSG_LENGTH_MAX] = {};
    if (!Compress(job, &dest, row.data(), message)) {
        error = QString::fromLocal8Bit(message);
        return false;
    }
    if (dest.failed) {
        error = out.errorString();
        return false;
    }
    return true;
}

// Where the entropy-coded data of one of our compressions begin: right after the scan
// header. A `height` above 0 is written into the frame header (the first stripe's
// header becomes the whole file's). -1 when the bytes are not laid out as libjpeg
// writes a baseline file.
qsizetype ScanStart(QByteArray& jpeg, int height)
{
    using byteorder::Be16;
    using byteorder::ByteAt;
    const qsizetype n = jpeg.size();
    if (n < 4 || Be16(jpeg, 0) != 0xFFD8 || Be16(jpeg, n - 2) != 0xFFD9)
        return -1;
    qsizetype pos = 2;
    while (pos + 4 <= n && ByteAt(jpeg, pos) == 0xFF) {
        const int code = ByteAt(jpeg, pos + 1);
        const qsizetype end = pos + 2 + Be16(jpeg, pos + 2);
        if (end > n - 2)
            return -1;
        if (code == 0xC0 && height > 0) { // FF C0, length, precision, height, width...
            if (end - pos < 9)
                return -1;
            jpeg[pos + 5] = char(height >> 8);
            jpeg[pos + 6] = char(height & 0xFF);
        }
        if (code == 0xDA)
            return end;
        pos = end;
    }
    return -1;
}

// One stripe's compressed file, or why it is missing. The bytes are a buffer kept for
// the next stripe that takes the same place: in a virtual machine every first touch of
// a fresh page costs microseconds, and a sheet's stripes add up to tens of megabytes.
struct Stripe
{
    QByteArray bytes;
    bool ok = false;
    char message[JMSG_LENGTH_MAX] = {};
    std::exception_ptr thrown;
};

void CompressStripe(const Job& whole, int stripeRows, int index, Stripe& out)
{
    out.ok = false;
    out.message[0] = 0;
    out.thrown = nullptr;
    try {
        Job job = whole;
        const int first = index * stripeRows;
        job.bits += first * whole.bytesPerLine;
        job.rows = std::min(stripeRows, whole.rows - first);
        job.fileHeader = index == 0;
        if (index > 0) {
            job.markers = nullptr;
            job.markerCount = 0;
        }
        QBuffer device(&out.bytes);
        device.open(QIODevice::WriteOnly | QIODevice::Truncate); // empty, its memory kept
        std::vector<unsigned char> row(size_t(job.width) * 3);
        std::vector<JOCTET> buffer(size_t(64) << 10);
        DeviceDestination dest{{}, &device, buffer.data(), buffer.size(), false};
        out.ok = Compress(job, &dest, row.data(), out.message);
        if (out.ok && dest.failed) // only memory can fail a buffer
            throw std::bad_alloc();
    } catch (...) {
        out.ok = false;
        out.thrown = std::current_exception();
    }
}

// The stripes compressed on the worker threads and written in order as they come:
// only the stripes in flight are held encoded. A stripe holds eight restart intervals
// (the last one may hold fewer), so its own restart markers run RST0..RST6 and the
// marker that enters the next stripe is RST7: the numbers of the joined file run on
// without renumbering. Each restart resets the entropy coder's DC prediction, just as
// each stripe's compression starts from zero.
bool Striped(QIODevice& out, const Job& whole, int stripeRows, QString& error)
{
    const int count = (whole.rows + stripeRows - 1) / stripeRows;
    Job job = whole;
    job.restartInterval = unsigned((whole.width + 7) / 8) * unsigned(stripeRows / StripeGranule);
    const int inFlight = std::min(count, 2 * std::max(1, QThreadPool::globalInstance()->maxThreadCount()));
    std::vector<Stripe> places(static_cast<size_t>(inFlight));
    std::vector<QFuture<void>> work(static_cast<size_t>(count));
    // Leaving early, by failure or exception, waits for the stripes still running.
    struct Waiter
    {
        std::vector<QFuture<void>>& work;
        ~Waiter()
        {
            for (QFuture<void>& f : work)
                f.waitForFinished();
        }
    } waiter{work};

    const auto write = [&out](const char* data, qsizetype n) { return out.write(data, n) == n; };
    int submitted = 0;
    for (int i = 0; i < count; ++i) {
        // Stripe k takes the place of stripe k - inFlight, which is written by now.
        for (; submitted < count && submitted < i + inFlight; ++submitted)
            work[size_t(submitted)] = QtConcurrent::run([&job, &places, stripeRows, inFlight, k = submitted] {
                CompressStripe(job, stripeRows, k, places[size_t(k % inFlight)]);
            });
        work[size_t(i)].waitForFinished(); // runs the stripe here if no worker has taken it yet
        Stripe& s = places[size_t(i % inFlight)];
        if (s.thrown)
            std::rethrow_exception(s.thrown);
        if (!s.ok) {
            error = QString::fromLocal8Bit(s.message);
            return false;
        }
        const qsizetype start = ScanStart(s.bytes, i == 0 ? whole.rows : 0);
        if (start < 0) {
            error = QStringLiteral("Ein Streifen des Bildes wurde nicht als JPEG komprimiert.");
            return false;
        }
        const char restart[2] = {char(0xFF), char(0xD7)};
        const qsizetype from = i == 0 ? 0 : start;
        if ((i > 0 && !write(restart, 2)) || !write(s.bytes.constData() + from, s.bytes.size() - 2 - from)) {
            error = out.errorString();
            return false;
        }
    }
    const char end[2] = {char(0xFF), char(0xD9)};
    if (!write(end, 2)) {
        error = out.errorString();
        return false;
    }
    return true;
}

// Largest stripe whose restart interval (an eighth of it) fits the 16-bit field.
int MaxStripeRows(int width)
{
    const int blocksPerRow = (std::max(width, 1) + 7) / 8;
    return std::max(1, MaxRestartInterval / blocksPerRow) * StripeGranule;
}

} // namespace

int JpegEncoder::StripeRows(int width, int height, int threads)
{
    // Each stripe pays for its own compressor (a few hundred kilobytes of buffers, new
    // pages every time), so a stripe gets at least a couple of million pixels; a large
    // picture gets a few stripes a thread, so that no thread waits long for the last.
    constexpr qint64 MinPixels = qint64(2) << 20;
    const qint64 pixels = qint64(std::max(width, 1)) * std::max(height, 0);
    if (threads < 2 || pixels < 2 * MinPixels)
        return height;
    const qint64 perStripe = std::max(pixels / (3 * qint64(threads)), MinPixels);
    const qint64 rows = perStripe / std::max(width, 1);
    const int granules = int(std::clamp<qint64>(rows / StripeGranule, 1, MaxStripeRows(width) / StripeGranule));
    return std::min(granules * StripeGranule, height);
}

bool JpegEncoder::EncodeTo(QIODevice& out, const QImage& image, int quality, int dpiX, int dpiY,
                           const QList<Marker>& markers, QString& error, int stripeRows)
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
    // Pointers taken once, before any thread reads the picture.
    const Job job{rgb.constBits(),
                  rgb.bytesPerLine(),
                  rgb.width(),
                  rgb.height(),
                  qBound(1, quality, 100),
                  dpiX,
                  dpiY,
                  0,
                  true,
                  markers.constData(),
                  markers.size()};
    if (stripeRows <= 0)
        stripeRows = StripeRows(rgb.width(), rgb.height(), QThreadPool::globalInstance()->maxThreadCount());
    // Eight restart intervals of whole block rows, each of no more blocks than the field counts.
    if (stripeRows < rgb.height())
        stripeRows = std::clamp(stripeRows / StripeGranule * StripeGranule, StripeGranule, MaxStripeRows(rgb.width()));
    return stripeRows < rgb.height() ? Striped(out, job, stripeRows, error) : OnePass(out, job, error);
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
