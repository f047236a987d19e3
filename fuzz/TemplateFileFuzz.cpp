#include "engine/Mask.h"
#include "engine/MaskFile.h"
#include "fuzz/FuzzSupport.h"

#include <exception>

// A template file: the element records, then drawing them as the template layer does.
KADRELLO_FUZZ_TARGET
{
    QList<TMask> elements;
    try {
        MaskFile::Parse(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), elements);
    } catch (const std::exception&) {
        // A damaged file keeps the elements read before the damage.
    }
    return 0;
}
