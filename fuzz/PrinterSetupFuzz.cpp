#include "engine/PrinterSetup.h"
#include "fuzz/FuzzSupport.h"
#include "platform/printing/DeviceMode.h"

#include <exception>

// A printer-setup file: the header with its three names and the block's size, then the
// settings block as the printer reads it back.
KADRELLO_FUZZ_TARGET
{
    const QByteArray bytes = fuzz::Bytes(data, size);
    if (bytes.size() < TPrinterSetup::HeaderSize)
        return 0;
    try {
        const TPrinterSetup::Header header = TPrinterSetup::DecodeHeader(bytes);
        if (header.Size > 0 && header.Size <= TPrinterSetup::MaxSettingsSize
            && header.Size <= bytes.size() - TPrinterSetup::HeaderSize)
            DeviceMode::Decode(bytes.mid(TPrinterSetup::HeaderSize, qsizetype(header.Size)));
    } catch (const std::exception&) {
        // Refused with a message; the printer stays as it was.
    }
    return 0;
}
