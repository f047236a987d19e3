#pragma once

#include <QByteArray>
#include <QList>

#include <array>

// A small uncompressed DNG of our own making: 16-bit Bayer data (RGGB) of a step
// wedge, vertical bands of grey under a light that the camera sees with the channel
// responses `light` (red, green, blue, each 0..1 of the white level at full grey). The
// white balance the camera records is `asShotNeutral` (the camera's values of white).
namespace tinydng {

struct Options
{
    int Width = 64, Height = 32;
    QList<double> Bands = {0.1, 0.2, 0.4, 0.8}; // grey levels, left to right
    std::array<double, 3> Light = {0.5, 1.0, 0.7};
    std::array<double, 3> AsShotNeutral = {0.5, 1.0, 0.7};
    int Orientation = 1;
};

inline QByteArray Make(const Options& o)
{
    constexpr int WhiteLevel = 4095;
    QByteArray pixels;
    for (int y = 0; y < o.Height; ++y)
        for (int x = 0; x < o.Width; ++x) {
            const int channel = (y % 2 == 0 && x % 2 == 0) ? 0 : (y % 2 == 1 && x % 2 == 1) ? 2 : 1;
            const double grey = o.Bands[x * int(o.Bands.size()) / o.Width];
            const int v = int(grey * o.Light[size_t(channel)] * WhiteLevel + 0.5);
            pixels.append(char(v & 0xFF)).append(char(v >> 8));
        }

    struct Entry
    {
        int tag, type, count;
        QByteArray value; // little-endian; more than 4 bytes go behind the directory
    };
    auto u16 = [](std::initializer_list<int> vs) {
        QByteArray a;
        for (int v : vs)
            a.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
        return a;
    };
    auto u32 = [](std::initializer_list<qint64> vs) {
        QByteArray a;
        for (qint64 v : vs)
            for (int i = 0; i < 4; ++i)
                a.append(char((v >> (8 * i)) & 0xFF));
        return a;
    };
    auto rationals = [&](std::initializer_list<double> vs) {
        QByteArray a;
        for (double v : vs)
            a += u32({qint64(v * 1000000 + (v < 0 ? -0.5 : 0.5)), 1000000});
        return a;
    };
    enum { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5, SRational = 10 };
    const QList<Entry> entries = {
        {0x00FE, Long, 1, u32({0})},
        {0x0100, Long, 1, u32({o.Width})},
        {0x0101, Long, 1, u32({o.Height})},
        {0x0102, Short, 1, u16({16, 0})},
        {0x0103, Short, 1, u16({1, 0})},
        {0x0106, Short, 1, u16({32803, 0})}, // colour filter array
        {0x010F, Ascii, 9, QByteArray("Kadrello", 9)},
        {0x0110, Ascii, 5, QByteArray("Test", 5)},
        {0x0111, Long, 1, {}}, // strip offset, filled in below
        {0x0112, Short, 1, u16({o.Orientation, 0})},
        {0x0115, Short, 1, u16({1, 0})},
        {0x0116, Long, 1, u32({o.Height})},
        {0x0117, Long, 1, u32({pixels.size()})},
        {0x828D, Short, 2, u16({2, 2})},
        {0x828E, Byte, 4, QByteArray("\x00\x01\x01\x02", 4)}, // R G / G B
        {0xC612, Byte, 4, QByteArray("\x01\x04\x00\x00", 4)}, // DNG 1.4
        {0xC614, Ascii, 14, QByteArray("Kadrello Test", 14)},
        {0xC61D, Long, 1, u32({WhiteLevel})},
        {0xC621, SRational, 9, rationals({1, 0, 0, 0, 1, 0, 0, 0, 1})}, // XYZ to camera
        {0xC628, Rational, 3, rationals({o.AsShotNeutral[0], o.AsShotNeutral[1], o.AsShotNeutral[2]})},
        {0xC65A, Short, 1, u16({21, 0})}, // the matrix is for D65
    };
    const int directorySize = 2 + 12 * int(entries.size()) + 4;
    QByteArray extra;
    const int extraAt = 8 + directorySize;
    QByteArray directory = u16({int(entries.size())});
    int stripEntry = -1;
    for (const Entry& e : entries) {
        directory += u16({e.tag, e.type}) + u32({e.count});
        if (e.tag == 0x0111) {
            stripEntry = int(directory.size());
            directory += u32({0});
        } else if (e.value.size() <= 4) {
            directory += e.value.leftJustified(4, '\0');
        } else {
            directory += u32({extraAt + extra.size()});
            extra += e.value;
        }
    }
    directory += u32({0});
    const int stripAt = extraAt + int(extra.size());
    directory.replace(stripEntry, 4, u32({stripAt}));
    return QByteArray("II*\0\x08\0\0\0", 8) + directory + extra + pixels;
}

} // namespace tinydng
