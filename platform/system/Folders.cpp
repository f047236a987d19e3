/*
 * Answers where data and temporary files go. The common data folder is read from the Registry
 * class's machine root, with the per-user data folder as the fallback. TempFileName either forms a
 * numbered temporary name or reserves one by creating the file.
 */
#include "platform/system/Folders.h"

#include "platform/system/Registry.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUrl>

QString UserDataFolder() { return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation); }

QString CommonAppDataFolder()
{
    Registry reg(KEY_READ);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    QString folder;
    if (reg.OpenKeyReadOnly(ShellFoldersKey))
        folder = reg.ReadString(CommonAppDataValue);
    return folder.isEmpty() ? UserDataFolder() : folder;
}

QString TempFolder()
{
    QString path = QDir::tempPath();
    // A lone "/" is kept, while "/tmp/" becomes "/tmp".
    if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString TempFileName(const QString& folder, const QString& prefix, unsigned unique)
{
    const QString base = (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + prefix.left(3);
    const auto nameOf = [&](unsigned number) {
        return base + QString::number(number, 16).toUpper() + QLatin1String(".TMP");
    };
    if (unique != 0)
        return nameOf(unique & 0xFFFF);
    // Start anywhere and walk the 65535 numbers once, taking the first that can be
    // created new: the exclusive create keeps two callers from sharing a name.
    const unsigned start = QRandomGenerator::global()->bounded(1u, 0x10000u);
    for (unsigned i = 0; i < 0xFFFF; ++i) {
        // Maps i onto 1..65535 starting from start and wrapping around: start 65535 with i 1 gives
        // 1. Zero is never used.
        const unsigned number = (start - 1 + i) % 0xFFFF + 1;
        QFile file(nameOf(number));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        // A folder that is gone, or any failure other than an existing file, ends the search at
        // once.
        if (!QFileInfo(folder).isDir() || file.error() != QFileDevice::OpenError || !file.exists())
            return QString();
    }
    return QString();
}

// StrictMode parsing rejects malformed addresses instead of correcting them.
bool OpenWebAddress(const QString& address) { return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode)); }
