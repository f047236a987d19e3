#pragma once

#include "platform/base/Error.h"
#include "platform/imagefiles/ByteOrder.h"
#include "platform/imagefiles/ImageIO.h"
#include "tests/support/Samples.h"

#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

// Helpers shared by the image-file tests: sample paths and independent readers.
namespace testsupport {

inline QString Sample(const QString& relative) { return samples::Path(relative); }

// The bytes of a file; empty when it cannot be read.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` to `name` in `dir`; the path, empty when it could not be written.
inline QString WriteTemp(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// A little-endian TIFF-structured raw file with the Orientation value of its first
// directory replaced.
inline QByteArray WithOrientation(QByteArray file, int orientation)
{
    using byteorder::Le16;
    const qsizetype ifd = byteorder::Le32(file, 4);
    const int entries = Le16(file, ifd);
    for (int i = 0; i < entries; ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        if (Le16(file, entry) == 0x0112) {
            file[entry + 8] = char(orientation);
            return file;
        }
    }
    return {};
}

// Loads `file`; the message of the load's Error, empty when it loaded.
inline QString LoadError(const QString& file, Picture& pic, IOParams& io)
{
    try {
        ImageIO::LoadFromFileAuto(file, pic, io);
    } catch (const Error& e) {
        return e.Message().isEmpty() ? QStringLiteral("(Fehler ohne Text)") : e.Message();
    }
    return {};
}

// Runs a tool and returns its standard output. A tool that cannot be started or ends
// with a non-zero exit status fails the test and gives nothing, so a comparison can
// never pass against a tool's partial or missing result. Through the shell rather than
// QProcess: the 32-bit tests run under qemu-user, where QProcess cannot start programs.
inline QByteArray RunTool(const QString& program, const QStringList& args)
{
    auto quote = [](QString s) { return "'" + s.replace("'", "'\\''") + "'"; };
    QString command = quote(program);
    for (const QString& a : args)
        command += ' ' + quote(a);
    FILE* pipe = popen(command.toLocal8Bit().constData(), "r");
    EXPECT_NE(pipe, nullptr) << command.toStdString();
    if (!pipe)
        return {};
    QByteArray out;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, qsizetype(n));
    const int status = pclose(pipe);
    EXPECT_EQ(status, 0) << command.toStdString() << " did not end with exit status 0";
    return status == 0 ? out : QByteArray();
}

// A tool's output as text (pdfinfo, pdfimages).
inline QString RunToolText(const QString& program, const QStringList& args)
{
    return QString::fromUtf8(RunTool(program, args));
}

// One exiftool tag value (-s3), trimmed.
inline QString ExifTool(const QString& file, const QString& tag, const QStringList& extra = {})
{
    return QString::fromUtf8(RunTool("exiftool", extra + QStringList{"-s3", "-" + tag, file})).trimmed();
}

// Mean absolute difference per channel of two equally sized pictures; colours count
// only where either picture is visible.
inline double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 1e9;
    const QImage fa = a.convertToFormat(QImage::Format_ARGB32), fb = b.convertToFormat(QImage::Format_ARGB32);
    double sum = 0;
    for (int y = 0; y < fa.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(fa.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(fb.constScanLine(y));
        for (int x = 0; x < fa.width(); ++x) {
            const bool visible = qAlpha(la[x]) > 0 || qAlpha(lb[x]) > 0;
            sum += std::abs(qAlpha(la[x]) - qAlpha(lb[x]));
            if (visible)
                sum += (std::abs(qRed(la[x]) - qRed(lb[x])) + std::abs(qGreen(la[x]) - qGreen(lb[x])) +
                        std::abs(qBlue(la[x]) - qBlue(lb[x]))) /
                       3.0;
        }
    }
    return sum / (fa.width() * double(fa.height()));
}

} // namespace testsupport
