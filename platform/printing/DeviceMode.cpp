/*
 * Converts a DeviceMode to and from its stored block: a fixed little-endian public part followed
 * by the options as NUL-terminated text. Encode writes each member at its offset and appends the
 * options, storing their length in the driver-extra field. Decode first checks those stated sizes
 * against the block, then reads the same offsets and keeps the option entries that contain '='.
 */
#include "platform/printing/DeviceMode.h"

#include "platform/printing/NameField.h"
#include "platform/base/Error.h"

#include <QtEndian>

namespace {

// Offsets of the public part.
enum Offset {
    oDeviceName = 0,
    oSpecVersion = 64,
    oSize = 68,
    oDriverExtra = 70,
    oFields = 72,
    oOrientation = 76,
    oPaperSize = 78,
    oPaperLength = 80,
    oPaperWidth = 82,
    oCopies = 86,
    oPrintQuality = 90,
    oColor = 92,
    oDuplex = 94,
    oYResolution = 96,
    oCollate = 100,
    oFormName = 102,
};

// Unaligned little-endian access at a byte offset. The caller keeps offset + sizeof(T) within the
// block.
template <class T>
void Put(QByteArray& block, int offset, T value)
{
    qToLittleEndian<T>(value, block.data() + offset);
}
template <class T>
T Get(const QByteArray& block, int offset)
{
    return qFromLittleEndian<T>(block.constData() + offset);
}

} // namespace

QByteArray DeviceMode::Encode() const
{
    QByteArray options;
    // Each option ends in a NUL: {"a=1", "b=2"} becomes "a=1\0b=2\0", 8 bytes.
    for (const QString& option : Options)
        options += option.toUtf8() + '\0';
    // The length must fit the 16-bit driver-extra field.
    if (options.size() > 0xFFFF)
        throw Error(QStringLiteral("Die Druckereinstellungen sind zu umfangreich."));

    // Zero-filled, so bytes between the written offsets stay zero.
    QByteArray block(PublicSize, '\0');
    PutNameField(block, oDeviceName, NameUnits, DeviceName);
    Put<quint16>(block, oSpecVersion, SpecVersion);
    // Always the own public size, so Decode finds this block's options right at byte 220.
    Put<quint16>(block, oSize, PublicSize);
    Put<quint16>(block, oDriverExtra, quint16(options.size()));
    Put<quint32>(block, oFields, Fields);
    Put<qint16>(block, oOrientation, Orientation);
    Put<qint16>(block, oPaperSize, PaperSize);
    Put<qint16>(block, oPaperLength, PaperLength);
    Put<qint16>(block, oPaperWidth, PaperWidth);
    Put<qint16>(block, oCopies, Copies);
    Put<qint16>(block, oPrintQuality, PrintQuality);
    Put<qint16>(block, oColor, ColorMode);
    Put<qint16>(block, oDuplex, Duplex);
    Put<qint16>(block, oYResolution, YResolution);
    Put<qint16>(block, oCollate, Collate);
    PutNameField(block, oFormName, NameUnits, FormName);
    return block + options;
}

DeviceMode DeviceMode::Decode(const QByteArray& block)
{
    const auto damaged = [] { return Error(QStringLiteral("Die Druckereinstellungen sind beschädigt.")); };
    if (block.size() < PublicSize)
        throw damaged();
    // A block from elsewhere may state a larger public part; its options are then read from that
    // offset, and the bytes between are skipped.
    const int size = Get<quint16>(block, oSize);
    const int extra = Get<quint16>(block, oDriverExtra);
    // The options start where the public part says it ends; a shorter public part
    // would put them over its own fields.
    if (size < PublicSize || block.size() < size + extra)
        throw damaged();

    DeviceMode dm;
    dm.DeviceName = GetNameField(block, oDeviceName, NameUnits);
    dm.Fields = Get<quint32>(block, oFields);
    dm.Orientation = Get<qint16>(block, oOrientation);
    dm.PaperSize = Get<qint16>(block, oPaperSize);
    dm.PaperLength = Get<qint16>(block, oPaperLength);
    dm.PaperWidth = Get<qint16>(block, oPaperWidth);
    dm.Copies = Get<qint16>(block, oCopies);
    dm.PrintQuality = Get<qint16>(block, oPrintQuality);
    dm.ColorMode = Get<qint16>(block, oColor);
    dm.Duplex = Get<qint16>(block, oDuplex);
    dm.YResolution = Get<qint16>(block, oYResolution);
    dm.Collate = Get<qint16>(block, oCollate);
    dm.FormName = GetNameField(block, oFormName, NameUnits);
    // The trailing NUL leaves an empty last piece. It, and any entry without '=', is dropped:
    // "a=1\0b=2\0" yields two options.
    for (const QByteArray& option : block.mid(size, extra).split('\0'))
        if (option.contains('='))
            dm.Options << QString::fromUtf8(option);
    return dm;
}
