#include "platform/imagefiles/ColorProfile.h"

#include "platform/imagefiles/SrgbTransform.h"
#include "platform/imaging/ParallelRows.h"

bool ColorProfile::ToSrgb(QImage& image, const QByteArray& icc)
{
    const SrgbTransform transform(image.colorSpace(), icc);
    if (transform.ChangesPixels()) {
        // Bands of rows that share the picture's memory let every core take a part.
        uchar* bits = image.bits(); // detaches once, before the threads start
        const qsizetype stride = image.bytesPerLine();
        const int width = image.width();
        const QImage::Format format = image.format();
        proc::ParallelRows(image.height(), width, [&](int first, int end) {
            transform.Apply(bits + first * stride, width, end - first, stride, format);
        });
    }
    image.setColorSpace(QColorSpace());
    return transform.IsUsable();
}
