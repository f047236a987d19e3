#include "platform/imagefiles/RawCodec.h"

#include "platform/base/Error.h"
#include "platform/imagefiles/RawLayout.h"
#include "platform/imaging/ParallelRows.h"
#include "platform/imaging/PictureBuffer.h"

#include <libraw/libraw.h>

#include <memory>

namespace {

// LibRaw reports damaged or cut-off raw data through this callback and may go on
// decoding with the rest; such a file is refused as a whole.
void NoteDataError(void* damaged, const char* /*file*/, int /*offset*/) { *static_cast<bool*>(damaged) = true; }

// LibRaw's flip (bit 0 mirrors across, bit 1 mirrors down, bit 2 transposes) as the EXIF
// orientation that asks for the same turn.
int OrientationOfFlip(int flip)
{
    static constexpr int Orientation[8] = {1, 2, 4, 3, 5, 8, 6, 7};
    return Orientation[flip & 7];
}

QString Unreadable(int code)
{
    switch (code) {
    case LIBRAW_IO_ERROR:
    case LIBRAW_DATA_ERROR: return QStringLiteral("Kamera-Rohdaten unvollständig oder fehlerhaft");
    case LIBRAW_TOO_BIG:
    case LIBRAW_UNSUFFICIENT_MEMORY: return QStringLiteral("Kamera-Rohdaten zu groß für den verfügbaren Speicher");
    default: return QStringLiteral("Kamera-Rohdaten nicht lesbar: %1").arg(QString::fromLatin1(libraw_strerror(code)));
    }
}

using MemImage = std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)>;

// Without LibRaw's own callbacks, which write to stderr. The object is large: on the heap.
std::unique_ptr<LibRaw> NewLibRaw()
{
    return std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_MEMERR_CALLBACK | LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
}

// LibRaw's 8-bit picture (RGB or grey, rows packed) as RGB32, rows split across the
// cores. Throws Error when memory runs out.
QImage ToRgb32(const libraw_processed_image_t& mem)
{
    QImage image = proc::NewImage(mem.width, mem.height, false);
    uchar* bits = image.bits();
    const qsizetype outStride = image.bytesPerLine();
    const int colors = mem.colors;
    const qsizetype inStride = qsizetype(mem.width) * colors;
    proc::ParallelRows(mem.height, mem.width, [&](int y0, int y1) {
        for (int y = y0; y < y1; ++y) {
            const uchar* in = mem.data + inStride * y;
            auto* out = reinterpret_cast<QRgb*>(bits + outStride * y);
            if (colors == 3)
                for (int x = 0; x < mem.width; ++x, in += 3)
                    out[x] = qRgb(in[0], in[1], in[2]);
            else
                for (int x = 0; x < mem.width; ++x)
                    out[x] = qRgb(in[x], in[x], in[x]);
        }
    });
    return image;
}

} // namespace

RawCodec::Result RawCodec::Decode(const QByteArray& data, const Options& options, qint64 limitBytes, Decoded& out,
                                  QString& error)
{
    const RawLayout layout = RawLayout::Of(data);
    if (layout.Holds == RawLayout::Kind::Picture)
        return Result::NotRaw;
    // A cut raw file whose directories survived would otherwise be refused by LibRaw as
    // no raw file, and the TIFF reader would show its embedded preview instead.
    if (layout.Holds == RawLayout::Kind::Raw && !layout.Complete) {
        error = Unreadable(LIBRAW_DATA_ERROR);
        return Result::Broken;
    }
    const std::unique_ptr<LibRaw> raw = NewLibRaw();
    bool damaged = false;
    raw->set_dataerror_handler(NoteDataError, &damaged);
    libraw_output_params_t& params = raw->imgdata.params;
    params.max_raw_memory_mb = unsigned(limitBytes >> 20);
    const int opened = raw->open_buffer(const_cast<char*>(data.constData()), size_t(data.size()));
    // A file LibRaw cannot open is no raw file of its kind unless its structure says it
    // is one (another reader may take it, or it is refused there).
    if (opened == LIBRAW_TOO_BIG || (opened != LIBRAW_SUCCESS && layout.Holds == RawLayout::Kind::Raw)) {
        error = Unreadable(opened);
        return Result::Broken;
    }
    if (opened != LIBRAW_SUCCESS)
        return Result::NotRaw;

    // LibRaw works on four 16-bit samples a pixel.
    const libraw_image_sizes_t& sizes = raw->imgdata.sizes;
    if (qint64(sizes.width) * sizes.height * 8 > limitBytes) {
        error = Unreadable(LIBRAW_TOO_BIG);
        return Result::Broken;
    }
    params.use_camera_wb = options.UseCameraWB ? 1 : 0;
    params.no_auto_bright = options.AutoAdjustColors ? 0 : 1;
    params.output_color = 1; // sRGB
    params.output_bps = 8;
    params.user_flip = -1; // the orientation the file records

    int code = raw->unpack();
    if (code == LIBRAW_SUCCESS && !damaged)
        code = raw->dcraw_process();
    if (code == LIBRAW_SUCCESS && damaged)
        code = LIBRAW_DATA_ERROR;
    if (code != LIBRAW_SUCCESS) {
        error = Unreadable(code);
        return Result::Broken;
    }
    int made = LIBRAW_SUCCESS;
    const MemImage mem(raw->dcraw_make_mem_image(&made), LibRaw::dcraw_clear_mem);
    if (!mem || made != LIBRAW_SUCCESS || mem->type != LIBRAW_IMAGE_BITMAP || mem->bits != 8 ||
        (mem->colors != 3 && mem->colors != 1)) {
        error = Unreadable(made != LIBRAW_SUCCESS ? made : LIBRAW_DATA_ERROR);
        return Result::Broken;
    }
    const int orientation = OrientationOfFlip(sizes.flip);
    const bool dng = raw->imgdata.idata.dng_version != 0;
    raw->recycle(); // LibRaw's working pictures go before ours is made
    try {
        out.Image = ToRgb32(*mem);
    } catch (const Error&) {
        error = Unreadable(LIBRAW_UNSUFFICIENT_MEMORY);
        return Result::Broken;
    }
    out.Orientation = orientation;
    out.IsDng = dng;
    return Result::Decoded;
}

RawCodec::Result RawCodec::ExtractThumbnail(const QByteArray& data, Thumbnail& out)
{
    const RawLayout layout = RawLayout::Of(data);
    if (layout.Holds == RawLayout::Kind::Picture)
        return Result::NotRaw;
    if (layout.Holds == RawLayout::Kind::Raw && !layout.Complete)
        return Result::Broken;
    const std::unique_ptr<LibRaw> raw = NewLibRaw();
    if (raw->open_buffer(const_cast<char*>(data.constData()), size_t(data.size())) != LIBRAW_SUCCESS)
        return layout.Holds == RawLayout::Kind::Raw ? Result::Broken : Result::NotRaw;
    out.Orientation = OrientationOfFlip(raw->imgdata.sizes.flip);
    if (raw->unpack_thumb() != LIBRAW_SUCCESS)
        return Result::Decoded;
    int made = LIBRAW_SUCCESS;
    const MemImage thumb(raw->dcraw_make_mem_thumb(&made), LibRaw::dcraw_clear_mem);
    if (!thumb || made != LIBRAW_SUCCESS)
        return Result::Decoded;
    if (thumb->type == LIBRAW_IMAGE_JPEG) {
        out.Jpeg = QByteArray(reinterpret_cast<const char*>(thumb->data), qsizetype(thumb->data_size));
    } else if (thumb->type == LIBRAW_IMAGE_BITMAP && thumb->bits == 8 && (thumb->colors == 3 || thumb->colors == 1)) {
        try {
            out.Image = ToRgb32(*thumb);
        } catch (const Error&) {
            out.Image = QImage(); // no memory for it: the caller does without
        }
    }
    return Result::Decoded;
}
