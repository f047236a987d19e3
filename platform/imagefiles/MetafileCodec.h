#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Windows metafiles: EMF through libemf2svg and Qt SVG, WMF through libwmf. Both are
// drawn at their own frame size at 96 dpi, on white; an EMF's frame is its physical
// size (rclFrame).
class MetafileCodec
{
public:
    static bool IsEmf(const QByteArray& data);
    static bool IsWmf(const QByteArray& data);

    static bool DecodeEmf(const QByteArray& data, QImage& out, QString& error);
    static bool DecodeWmf(const QByteArray& data, QImage& out, QString& error);
};
