#include "fuzz/FuzzSupport.h"
#include "platform/imagefiles/JpegSegments.h"
#include "platform/imagefiles/StructureCheck.h"

// The structure checks that run before decoding, and the IPTC segment rewrite.
KADRELLO_FUZZ_TARGET
{
    QByteArray bytes = fuzz::Bytes(data, size);
    JpegSegments::IsComplete(bytes);
    StructureCheck::GifFirstFrameComplete(bytes);
    StructureCheck::BmpComplete(bytes);
    JpegSegments::ReplaceIptc(bytes, QByteArray("\x1c\x02\x05\x00\x03" "abc", 8));
    return 0;
}
