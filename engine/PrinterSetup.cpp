/*
 * Saves and restores a printer choice as a fixed 208-byte header of three names and a size,
 * followed by the settings block. SaveToFile reads the current printer, refuses a missing or too
 * long device name, and writes header and block in one atomic write. LoadFromFile checks the
 * header and the block's length and hands device and block to the printer object. It takes over
 * the values only once that succeeds. EncodeHeader and DecodeHeader hold the byte layout that both
 * paths share.
 */
#include "engine/PrinterSetup.h"

#include "platform/printing/NameField.h"
#include "platform/printing/PrinterObject.h"
#include "platform/base/AtomicFile.h"
#include "platform/base/Error.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Each name field is 33 UTF-16 units, 66 bytes: device at 0, driver at 66 and port at 132, ending
// at 198; the size follows at 200 and ends at 208, which is HeaderSize.
constexpr int NameBytes = 2 * TPrinterSetup::NameUnits;
constexpr int SizeOffset = 200;

} // namespace

QByteArray TPrinterSetup::EncodeHeader(const Header& header)
{
    QByteArray bytes(HeaderSize, '\0');
    PutNameField(bytes, 0, NameUnits, header.Device);
    PutNameField(bytes, NameBytes, NameUnits, header.Driver);
    PutNameField(bytes, 2 * NameBytes, NameUnits, header.Port);
    qToLittleEndian<qint64>(header.Size, bytes.data() + SizeOffset);
    return bytes;
}

TPrinterSetup::Header TPrinterSetup::DecodeHeader(const QByteArray& bytes)
{
    Header header;
    header.Device = GetNameField(bytes, 0, NameUnits);
    header.Driver = GetNameField(bytes, NameBytes, NameUnits);
    header.Port = GetNameField(bytes, 2 * NameBytes, NameUnits);
    header.Size = qFromLittleEndian<qint64>(bytes.constData() + SizeOffset);
    return header;
}

void TPrinterSetup::ReadCurrentPrinter()
{
    const PrinterObject& printer = Printer();
    Device = printer.Device();
    // Driver and port are cut to fit, but the device is not, so SaveToFile can refuse a long one.
    Driver = FitName(printer.Driver(), NameUnits - 1);
    Port = FitName(printer.Port(), NameUnits - 1);
    DeviceMode = printer.DeviceMode();
}

void TPrinterSetup::SaveToFile(const QString& FileName)
{
    ReadCurrentPrinter();
    if (Device.isEmpty())
        throw Error(QStringLiteral("Es ist kein Drucker ausgewählt."));
    if (Device.size() > NameUnits - 1)
        throw Error(QStringLiteral("Der Druckername \"%1\" ist länger als %2 Zeichen und kann nicht in einem "
                                   "Druckprofil gespeichert werden.")
                        .arg(Device)
                        .arg(NameUnits - 1));
    // Without a settings block the queue's defaults apply when the file is read.
    const std::int64_t size = DeviceMode.isEmpty() ? -1 : DeviceMode.size();
    WriteFileAtomically(FileName, EncodeHeader({Device, Driver, Port, size}) + DeviceMode);
}

void TPrinterSetup::LoadFromFile(const QString& FileName)
{
    if (!QFileInfo::exists(FileName))
        return;
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Die Druckereinstellungen \"%1\" können nicht gelesen werden: %2")
                        .arg(FileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    const QString unusable = QStringLiteral("Die Druckereinstellungen \"%1\" können nicht verwendet werden: %2");
    if (bytes.size() < HeaderSize)
        throw Error(unusable.arg(FileName, QStringLiteral("die Datei ist unvollständig.")));
    const Header header = DecodeHeader(bytes);
    QByteArray block;
    // A size of 0 or less, such as the -1 written for no block, gives an empty block; bytes past
    // the block are ignored.
    if (header.Size > 0) {
        if (header.Size > MaxSettingsSize)
            throw Error(
                unusable.arg(FileName, QStringLiteral("%1 Bytes Einstellungen sind zu viel.").arg(header.Size)));
        if (bytes.size() - HeaderSize < header.Size)
            throw Error(unusable.arg(FileName, QStringLiteral("die Datei ist unvollständig.")));
        block = bytes.mid(HeaderSize, qsizetype(header.Size));
    }
    try {
        Printer().SetPrinter(header.Device, block);
    } catch (const Error& e) {
        throw Error(unusable.arg(FileName, e.Message()));
    }
    // The members change only after the printer accepted the file, so a failure leaves them as
    // they were.
    Device = header.Device;
    Driver = header.Driver;
    Port = header.Port;
    DeviceMode = block;
}
