/*
 * Paints in passes: background and optional shadow, then each visible layer in index order, then
 * grid, boxes and handles on top. Each layer's screen rectangle comes from Bmp2Scr of its position
 * and its size times the zoom; painter state is saved around each layer so opacity, hints and
 * rotation do not leak into the next. With quality and a cache, layers are resampled once and
 * reused until their picture, key colour settings or screen size change.
 */
#include "platform/view/ViewRenderer.h"

#include "platform/imaging/Processor.h"
#include "platform/view/LayeredView.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace {
constexpr int ShadowWidth = 6;
constexpr double GridMinScale = 6; // screen pixels per picture pixel before the grid shows
constexpr int HandleHalf = 3;      // handles are 7 x 7 screen pixels

// The layer's pixels with the legacy bitmap's key colour left out.
QImage Drawable(const ViewLayer& l)
{
    // Without a key colour the picture is drawn as is; with one, an ARGB copy has every pixel
    // whose RGB equals the key's made fully transparent, alpha ignored in the compare.
    QRgb key;
    if (!l.Bitmap.TransparentKey(key))
        return l.Bitmap.Image();
    QImage img = l.Bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    key &= RGB_MASK;
    for (int y = 0; y < img.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if ((row[x] & RGB_MASK) == key)
                row[x] = 0;
    }
    return img;
}

// The layer at its size on screen, resampled bicubic; cached while picture and size stay.
QImage Scaled(const ViewLayer& l, QSize size, ViewRenderer::Cache::Entry& entry)
{
    // The key mixes the image's cache key with the transparency settings, so changing the key
    // colour or mode invalidates the entry as a new picture would.
    const qint64 key = l.Bitmap.Image().cacheKey() ^ (qint64(l.Bitmap.Transparent) << 62) ^
                       (qint64(l.Bitmap.TransparentMode) << 61) ^ qint64(l.Bitmap.TransparentColor);
    if (entry.Key != key || entry.Size != size || entry.Scaled.isNull()) {
        Picture pic(Drawable(l));
        proc::Resample(pic, size.width(), size.height(), proc::Filter::Bicubic);
        entry = {key, size, pic.Image()};
    }
    return entry.Scaled;
}

void PaintShadow(QPainter& p, const QRectF& r)
{
    // Concentric frames fading out: a soft shadow to the lower right.
    p.setPen(Qt::NoPen);
    // Frames go from the widest offset inward: i = 6 has alpha 10 and is offset 3.6 pixels, i = 1
    // has alpha 50, so the shadow darkens toward the photo.
    for (int i = ShadowWidth; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 10 + 8 * (ShadowWidth - i)));
        p.drawRect(r.translated(i * 0.6, i * 0.6).adjusted(-i * 0.4, -i * 0.4, i * 0.4, i * 0.4));
    }
}

void PaintGrid(QPainter& p, const LayeredView& v, const QRectF& photo, double scale)
{
    const QRectF visible = photo.intersected(QRectF(0, 0, v.ClientWidth(), v.ClientHeight()));
    if (visible.isEmpty())
        return;
    p.setPen(QPen(QColor(128, 128, 128, 128), 0));
    // The first line falls on a picture pixel boundary inside the visible part: photo left -13 and
    // scale 8 give ceil(13/8) * 8 - 13 = 3.
    const double x0 = photo.left() + std::ceil((visible.left() - photo.left()) / scale) * scale;
    for (double x = x0; x <= visible.right(); x += scale)
        p.drawLine(QPointF(x, visible.top()), QPointF(x, visible.bottom()));
    const double y0 = photo.top() + std::ceil((visible.top() - photo.top()) / scale) * scale;
    for (double y = y0; y <= visible.bottom(); y += scale)
        p.drawLine(QPointF(visible.left(), y), QPointF(visible.right(), y));
}

void PaintBox(QPainter& p, const std::array<QPointF, 4>& c)
{
    const QPolygonF box({c[0], c[1], c[2], c[3], c[0]});
    p.setBrush(Qt::NoBrush);
    // A white line under a black dashed one keeps the box visible on any colours; width 0 is a
    // cosmetic one-pixel pen.
    p.setPen(QPen(Qt::white, 0));
    p.drawPolyline(box);
    QPen dash(Qt::black, 0, Qt::DashLine);
    p.setPen(dash);
    p.drawPolyline(box);
}

void PaintHandles(QPainter& p, const std::array<QPointF, 8>& handles)
{
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::white);
    for (const QPointF& h : handles) {
        const QPoint c = h.toPoint();
        p.drawRect(QRect(c.x() - HandleHalf, c.y() - HandleHalf, 2 * HandleHalf, 2 * HandleHalf));
    }
}
} // namespace

void ViewRenderer::Paint(QPainter& p, const LayeredView& v, bool quality, Cache* cache)
{
    // One cache entry per layer, following layer indices.
    if (cache)
        cache->Layers.resize(static_cast<size_t>(v.LayersCount()));
    p.save();
    p.fillRect(QRect(0, 0, v.ClientWidth(), v.ClientHeight()), v.Background);
    const double scale = v.Zoom() / 100.0;
    const ViewLayer& base = v.Layers(0);
    const QRectF photo(v.Bmp2Scr(QPointF(0, 0)), QSizeF(base.Width(), base.Height()) * scale);
    if (v.BackgroundStyle == iebsSoftShadow && !base.Bitmap.IsEmpty())
        PaintShadow(p, photo);

    for (int i = 0; i < v.LayersCount(); ++i) {
        const ViewLayer& l = v.Layers(i);
        if (!l.Visible || l.Bitmap.IsEmpty() || l.Transparency <= 0)
            continue;
        const QRectF r(v.Bmp2Scr(QPointF(l.PosX, l.PosY)), QSizeF(l.Width(), l.Height()) * scale);
        p.save();
        p.setOpacity(std::min(255, l.Transparency) / 255.0);
        // Turned layers are always drawn smoothed.
        p.setRenderHint(QPainter::SmoothPixmapTransform, quality || l.Rotate != 0);
        p.setRenderHint(QPainter::Antialiasing, l.Rotate != 0);
        if (l.Rotate != 0) {
            p.translate(r.center());
            // QPainter turns clockwise on screen for positive angles, so the angle is negated to
            // turn counter-clockwise about the layer's centre.
            p.rotate(-l.Rotate);
            p.translate(-r.center());
        }
        // Beyond twice the picture's size, e.g. a 1000-pixel layer shown 3000 pixels wide at zoom
        // 300, the painter scales the layer into r instead.
        const QSize onScreen = r.size().toSize();
        // Enlarged pictures stay sharp-edged pixels at high zoom; reduced ones are averaged.
        const bool resample = quality && cache && !onScreen.isEmpty() && onScreen.width() <= l.Bitmap.Width() * 2 &&
                              onScreen.height() <= l.Bitmap.Height() * 2;
        if (resample)
            p.drawImage(r.topLeft(), Scaled(l, onScreen, cache->Layers[static_cast<size_t>(i)]));
        else
            p.drawImage(r, Drawable(l));
        p.restore();
    }

    if (v.PixelGrid && scale >= GridMinScale)
        PaintGrid(p, v, photo, scale);

    if (v.LayersDrawBox) {
        for (int i = 0; i < v.LayersCount(); ++i) {
            const ViewLayer& l = v.Layers(i);
            if (l.Visible && l.VisibleBox)
                PaintBox(p, v.LayerCorners(i));
        }
        const ViewLayer& cur = v.Layers(v.LayersCurrent());
        if (cur.Visible && cur.VisibleBox && cur.Selectable &&
            (v.MouseInteractLayers() & (mlResizeLayers | mlRotateLayers)))
            PaintHandles(p, v.LayerHandles(v.LayersCurrent()));
    }
    p.restore();
}
