/*
 * Decodes a camera raw file in full with LibRaw into an 8-bit RGB picture in memory and returns
 * only its size; any failing step throws std::runtime_error naming the file.
 */
#include "bench/LibRawReference.h"

#include <libraw/libraw.h>

#include <memory>
#include <stdexcept>

namespace ref {

QSize LibRawDecode(const QString& path)
{
    auto raw = std::make_unique<LibRaw>();
    raw->imgdata.params.use_camera_wb = 1;
    raw->imgdata.params.output_color = 1;
    raw->imgdata.params.output_bps = 8;
    if (raw->open_file(path.toLocal8Bit().constData()) != LIBRAW_SUCCESS || raw->unpack() != LIBRAW_SUCCESS ||
        raw->dcraw_process() != LIBRAW_SUCCESS)
        throw std::runtime_error("LibRaw cannot decode " + path.toStdString());
    int error = 0;
    libraw_processed_image_t* image = raw->dcraw_make_mem_image(&error);
    if (!image)
        throw std::runtime_error("LibRaw made no picture of " + path.toStdString());
    const QSize size(image->width, image->height);
    // The size was copied out first, because the memory picture is freed here; the LibRaw object
    // goes with the unique_ptr on return.
    LibRaw::dcraw_clear_mem(image);
    return size;
}

} // namespace ref
