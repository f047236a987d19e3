#pragma once

#include "tests/imagefiles/TiffWriter.h"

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

    using namespace tiffwriter;
    // Numerator and denominator of each value, in millionths.
    auto rationals = [](std::initializer_list<double> vs) {
        QList<quint32> numbers;
        for (double v : vs)
            numbers << quint32(qint32(v * 1000000 + (v < 0 ? -0.5 : 0.5))) << 1000000;
        return numbers;
    };
    const auto width = quint32(o.Width), height = quint32(o.Height);
    const QList<Field> fields = {
        {0x00FE, Long, {0}},
        {0x0100, Long, {width}},
        {0x0101, Long, {height}},
        {0x0102, Short, {16}},
        {0x0103, Short, {1}},
        {0x0106, Short, {32803}}, // colour filter array
        {0x010F, Ascii, {}, "Kadrello"},
        {0x0110, Ascii, {}, "Test"},
        {0x0112, Short, {quint32(o.Orientation)}},
        {0x0115, Short, {1}},
        {0x0116, Long, {height}},
        {0x828D, Short, {2, 2}},
        {0x828E, Byte, {0, 1, 1, 2}}, // R G / G B
        {0xC612, Byte, {1, 4, 0, 0}}, // DNG 1.4
        {0xC614, Ascii, {}, "Kadrello Test"},
        {0xC61D, Long, {WhiteLevel}},
        {0xC621, SRational, rationals({1, 0, 0, 0, 1, 0, 0, 0, 1})}, // XYZ to camera
        {0xC628, Rational, rationals({o.AsShotNeutral[0], o.AsShotNeutral[1], o.AsShotNeutral[2]})},
        {0xC65A, Short, {21}}, // the matrix is for D65
    };
    return Writer(false).Write({{fields, pixels}});
}

} // namespace tinydng
