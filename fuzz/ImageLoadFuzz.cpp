#include "fuzz/FuzzSupport.h"
#include "platform/imagefiles/IOParams.h"
#include "platform/imagefiles/ImageIO.h"

#include <exception>

// Opening a photo: format from content, every decoder, metadata, colour profile.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnsureGuiApplication();
    return 0;
}

KADRELLO_FUZZ_TARGET
{
    Picture pic;
    IOParams io;
    try {
        ImageIO::LoadFromFileAuto(fuzz::AsFile(fuzz::Bytes(data, size), QStringLiteral("input")), pic, io);
    } catch (const std::exception&) {
        // Refused with a message: what a broken photo should get.
    }
    return 0;
}
