#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// A printer selection with its settings block, as a print profile keeps it in its
// printer-setup file: a 208-byte header (device, driver and port name, each in 33
// UTF-16LE units ending in a NUL; two spare bytes; the block's size as a signed
// 64-bit integer, all little-endian) and the settings block. The layout is the same
// for the 32-bit and the 64-bit program.
class TPrinterSetup
{
public:
    static constexpr int HeaderSize = 208;
    static constexpr int NameUnits = 33; // at most 32 characters and the NUL
    // A larger stored block is not a printer's settings: refused before allocating it.
    static constexpr std::int64_t MaxSettingsSize = 1024 * 1024;

    struct Header
    {
        QString Device;
        QString Driver;
        QString Port;
        std::int64_t Size = 0;
    };
    static QByteArray EncodeHeader(const Header& header);
    // `bytes` holds at least HeaderSize bytes.
    static Header DecodeHeader(const QByteArray& bytes);

    // Writes the file for the current printer. Throws Error when there is no current
    // printer, when its queue name does not fit (a cut name would select another
    // printer) or when the file cannot be written; a file that was there stays whole.
    void SaveToFile(const QString& FileName);
    // Makes the file's printer with its settings the current printer. A missing file
    // does nothing. Throws Error, the printer unchanged, for a file shorter than its
    // header or its stated block, a block over MaxSettingsSize, a queue that no longer
    // exists or settings that cannot be read.
    void LoadFromFile(const QString& FileName);

    QString Device;
    QString Driver;
    QString Port;
    QByteArray DeviceMode;

private:
    void ReadCurrentPrinter();
};
