#include "fuzz/FuzzSupport.h"
#include "platform/imagefiles/CurvePresetFile.h"

#include <exception>

// A curve preset (.acv): refused as a whole or read into valid curves, which then
// round-trip through the writer.
KADRELLO_FUZZ_TARGET
{
    try {
        const CurveSet curves = CurvePresetFile::Decode(fuzz::Bytes(data, size));
        CurvePresetFile::Decode(CurvePresetFile::Encode(curves));
    } catch (const std::exception&) {
        // "Unsupported file format"
    }
    return 0;
}
