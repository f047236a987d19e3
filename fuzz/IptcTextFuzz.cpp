#include "fuzz/FuzzSupport.h"
#include "platform/imagefiles/IptcText.h"

// One IPTC dataset's bytes; the first byte says whether the record carries the UTF-8 marker.
KADRELLO_FUZZ_TARGET
{
    if (size == 0)
        return 0;
    const QString text = IptcText::Decode(fuzz::Bytes(data + 1, size - 1), data[0] & 1);
    if (IptcText::FitsWindows1252(text))
        IptcText::ToWindows1252(text);
    return 0;
}
