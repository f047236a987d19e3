#pragma once

#include "platform/imagefiles/JpegDecoder.h"

#include <QByteArray>
#include <QFuture>
#include <QImage>

#include <memory>
#include <vector>

class SrgbTransform;

// What happens to a JPEG's rows while the rest of the picture is still being decoded:
// each band, as soon as libjpeg has delivered it, is converted to sRGB and written to
// its place in the upright picture by a worker thread, so that when the last row is
// decoded only the last band is left. The result is exactly what turning the whole
// picture and converting it afterwards gives: both are done pixel by pixel.
class DecodeBands : public JpegDecoder::Bands
{
public:
    // `orientation`: the EXIF orientation to undo (1 or an unknown value: none).
    // `icc`: the profile to convert from (the file's metadata); when empty, the one
    // the decoder finds. `convert` false: no colour conversion.
    DecodeBands(int orientation, const QByteArray& icc, bool convert);
    ~DecodeBands() override; // waits for the workers
    DecodeBands(const DecodeBands&) = delete;
    DecodeBands& operator=(const DecodeBands&) = delete;

    void Start(const QImage& image, uchar* bits, const QByteArray& decoderIcc) override;
    void Rows(int end) override;

    // Waits for the last band and gives the upright picture in sRGB (when converted).
    QImage Finish();

private:
    void Submit(int first, int end);
    void Wait();

    const int orientation;
    const QByteArray icc;
    const bool convert;
    std::unique_ptr<SrgbTransform> transform;
    QImage source, target; // shared copies keep the memory alive for the workers
    const uchar* sourceBits = nullptr;
    uchar* writable = nullptr;
    uchar* targetBits = nullptr;
    int rowsPerBand = 0, submitted = 0;
    std::vector<QFuture<void>> work;
};
