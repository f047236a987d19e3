/*
 * Writes each fuzz input over qjx.ini in the save folder of one engine, built once at start-up and
 * shared by every input, then has that engine read the placement for three fixed section names.
 * Initialization points the XDG data and config folders into a temporary folder before the engine
 * is built.
 */
#include "engine/Data.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The position file "qjx.ini" as the engine reads a template's placement from it.
namespace {
TData* engine = nullptr;
QTemporaryDir* home = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::EnsureGuiApplication();
    home = new QTemporaryDir;
    qputenv("XDG_DATA_HOME", home->filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home->filePath(QStringLiteral("config")).toLocal8Bit());
    // Built only after both variables are set, so anything that reads them while the engine is
    // constructed already sees the temporary folder.
    engine = new TData;
    return 0;
}

KADRELLO_FUZZ_TARGET
{
    QFile f(QDir(engine->SaveDir).filePath(QStringLiteral("qjx.ini")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
    f.close();
    for (const char* section : {"Biometrisch_35x45.msk 512x512", "TmainFm", "x"})
        engine->ReadLayerPosFromIni(QString::fromLatin1(section));
    return 0;
}
