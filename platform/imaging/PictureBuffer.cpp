#include "platform/imaging/PictureBuffer.h"

#include "platform/base/Error.h"

#include <sys/mman.h>

namespace proc {

namespace {

#ifdef MADV_HUGEPAGE
struct Mapping
{
    void* addr;
    size_t length;
};

// Large pictures get memory in 2 MB pages where the kernel offers them: one fault
// per 2 MB instead of per 4 KB makes the first write into a new picture much cheaper
// (up to 20 times in virtual machines) and spares the TLB.
QImage HugePageImage(int w, int h, QImage::Format format)
{
    constexpr size_t huge = size_t(2) << 20;
    const size_t bytes = size_t(w) * 4 * size_t(h);
    if (bytes < 2 * huge)
        return {};
    const size_t length = bytes + huge;
    void* map = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED)
        return {};
    auto* start = reinterpret_cast<uchar*>((reinterpret_cast<quintptr>(map) + huge - 1) & ~quintptr(huge - 1));
    madvise(start, (bytes + huge - 1) & ~(huge - 1), MADV_HUGEPAGE);
    auto* info = new Mapping{map, length};
    auto release = [](void* i) {
        auto* m = static_cast<Mapping*>(i);
        munmap(m->addr, m->length);
        delete m;
    };
    QImage img(start, w, h, qsizetype(w) * 4, format, release, info);
    if (img.isNull())
        release(info);
    return img;
}
#endif

} // namespace

QImage NewImage(int w, int h, bool alpha)
{
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
#ifdef MADV_HUGEPAGE
    if (QImage big = HugePageImage(w, h, format); !big.isNull())
        return big;
#endif
    QImage out(w, h, format);
    if (out.isNull())
        throw Error(QStringLiteral("Nicht genug Speicher für ein Bild von %1 x %2 Pixeln.").arg(w).arg(h));
    return out;
}

} // namespace proc
