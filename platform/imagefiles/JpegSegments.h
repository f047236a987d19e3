#pragma once

#include <QByteArray>

// Structure of a JPEG file at the level of its marker segments, without decoding.
class JpegSegments
{
public:
    // True when the file ends with EOI after its last scan and, for a progressive
    // file, its scans bring every coefficient of every component to full precision.
    // A decoder fills whatever is missing with grey and reports success at most
    // with a warning, so this is how a cut-off photo is told from a whole one.
    static bool IsComplete(const QByteArray& jpeg);

    // Replaces the IPTC resource of the Photoshop APP13 data by `iim` (IPTC-IIM
    // bytes; empty removes it). Every other segment, the other Photoshop resources
    // and the scan data stay byte for byte. False when the file is no JPEG or the
    // new segment would not fit into one APP13.
    static bool ReplaceIptc(QByteArray& jpeg, const QByteArray& iim);

    // The payload of a Photoshop APP13 segment holding `iim` (IPTC-IIM bytes) as its one
    // resource, as a new file gets it; empty when it would not fit into one APP13.
    static QByteArray PhotoshopIptcPayload(const QByteArray& iim);

    // The resolution of the Photoshop resolution record (8BIM 0x03ED) in pixels per
    // inch; false when the file has none or it holds no positive value.
    static bool PhotoshopResolution(const QByteArray& jpeg, int& dpiX, int& dpiY);
};
