#include "engine/MaskList.h"
#include "fuzz/FuzzSupport.h"

// The template list "MaskList.qjx": lines, names and file names.
KADRELLO_FUZZ_TARGET
{
    const QStringList entries = MaskList::DecodeLines(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    for (const QString& entry : entries) {
        MaskList::EntryName(entry);
        MaskList::EntryFile(entry);
    }
    return 0;
}
