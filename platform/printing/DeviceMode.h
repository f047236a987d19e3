#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// A printer's settings block as the printer-setup file stores it: a public part of 220
// bytes in the layout of the Windows DEVMODEW structure (little-endian, names in
// UTF-16LE), so a file from either build and either platform reads the same, followed
// by the queue's chosen options as NUL-separated "key=value" text (UTF-8).
struct DeviceMode
{
    static constexpr int PublicSize = 220;
    static constexpr int NameUnits = 32; // both names: at most 31 units and a NUL
    static constexpr std::uint16_t SpecVersion = 0x0401;

    // Bits of `Fields`: which of the members below hold a value.
    enum Field : std::uint32_t {
        fOrientation = 0x1,
        fPaperSize = 0x2,
        fPaperLength = 0x4,
        fPaperWidth = 0x8,
        fCopies = 0x100,
        fPrintQuality = 0x400,
        fColor = 0x800,
        fDuplex = 0x1000,
        fYResolution = 0x2000,
        fCollate = 0x8000,
        fFormName = 0x10000,
    };
    enum { Portrait = 1, Landscape = 2 };
    enum { Monochrome = 1, Color = 2 };
    enum { Simplex = 1, DuplexLongEdge = 2, DuplexShortEdge = 3 };

    QString DeviceName;
    std::uint32_t Fields = 0;
    std::int16_t Orientation = Portrait;
    std::int16_t PaperSize = 0;   // the Windows paper number; 0 for none
    std::int16_t PaperLength = 0; // tenths of a millimetre, the portrait height
    std::int16_t PaperWidth = 0;  // tenths of a millimetre, the portrait width
    std::int16_t Copies = 1;
    std::int16_t PrintQuality = 0; // dots per inch across
    std::int16_t ColorMode = Color;
    std::int16_t Duplex = Simplex;
    std::int16_t YResolution = 0;
    std::int16_t Collate = 0;
    QString FormName;
    // "key=value" entries of the queue's job options.
    QStringList Options;

    bool Has(Field f) const { return (Fields & f) != 0; }

    QByteArray Encode() const;
    // Throws Error when the block is shorter than its public part or than the sizes it
    // states; names and options are read up to their NUL.
    static DeviceMode Decode(const QByteArray& block);
};
