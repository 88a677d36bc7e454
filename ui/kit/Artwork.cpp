/*
 * Renders vector artwork to pixels and loads renderings stored as raw resources. RenderArtwork,
 * PrerenderedName and PrerenderedBytes define what a stored rendering looks like and is called;
 * LoadPrerendered relies on the same name and byte layout to find and check it. A null pixmap
 * tells the caller that no usable rendering exists, and LoadWindowIcon then falls back to the
 * artwork itself.
 */
#include "ui/kit/Artwork.h"

#include <QFileInfo>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <algorithm>
#include <cstring>
#include <utility>

namespace cofferly {

namespace {

// The resource that holds the build's rendering; none for a density the build does not render.
QString PrerenderedPath(const QString& artwork, QSize logicalSize, qreal ratio) {
    // The comparison is exact, so a ratio of 1.5 matches nothing and the cast to int below loses
    // nothing.
    const bool rendered = std::any_of(PrerenderedRatios.begin(), PrerenderedRatios.end(),
                                      [ratio](int each) { return each == ratio; });
    if (!rendered) {
        return {};
    }
    return QStringLiteral(":/prerendered/") +
           PrerenderedName(artwork, logicalSize, static_cast<int>(ratio));
}

} // namespace

QImage RenderArtwork(QSvgRenderer& renderer, QSize logicalSize, qreal ratio) {
    QImage image((QSizeF(logicalSize) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that drawing is in logical units: a 100 by 40 picture at
    // ratio 2 has 200 by 80 pixels but is still painted into a 100 by 40 rectangle.
    image.setDevicePixelRatio(ratio);
    // A new QImage has undefined pixels, which would show through wherever the artwork is
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(), QSizeF(logicalSize)));
    return image;
}

QString PrerenderedName(const QString& artwork, QSize logicalSize, int ratio) {
    return QStringLiteral("%1-%2x%3@%4x.argb32")
        .arg(QFileInfo(artwork).completeBaseName())
        .arg(logicalSize.width())
        .arg(logicalSize.height())
        .arg(ratio);
}

// Rows of 32-bit pixels need no padding, so the length is exactly width times 4 times height, the
// size LoadPrerendered insists on. The array takes its own copy, as the converted image ends with
// this function.
QByteArray PrerenderedBytes(const QImage& rendering) {
    const QImage pixels = rendering.convertToFormat(PrerenderedFormat);
    return {reinterpret_cast<const char*>(pixels.constBits()), pixels.sizeInBytes()};
}

QPixmap LoadPrerendered(const QString& artwork, QSize logicalSize, qreal ratio) {
    const QString path = PrerenderedPath(artwork, logicalSize, ratio);
    if (path.isEmpty()) {
        return {};
    }
    const QResource resource(path);
    const QSize pixels = (QSizeF(logicalSize) * ratio).toSize();
    // A 16 by 16 picture at ratio 2 has rows of 32 * 4 = 128 bytes, 4096 in all; the arithmetic is
    // 64-bit.
    const qint64 rowBytes = qint64{pixels.width()} * 4;
    // Anything but the expected uncompressed pixels (none, or a stale build) is not used.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != rowBytes * pixels.height()) {
        return {};
    }
    // Copied, as a resource's bytes need not be aligned for 32-bit pixels.
    QImage image(pixels, PrerenderedFormat);
    std::memcpy(image.bits(), resource.data(), static_cast<std::size_t>(resource.size()));
    QPixmap picture = QPixmap::fromImage(std::move(image));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// Sizes are loaded at ratio 1, so side is the pixel size. A single missing size discards those
// already gathered and hands the artwork to QIcon.
QIcon LoadWindowIcon(const QString& artwork) {
    QIcon icon;
    for (const int side : WindowIconSizes) {
        const QPixmap picture = LoadPrerendered(artwork, QSize(side, side), 1);
        if (picture.isNull()) {
            return QIcon(artwork);
        }
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace cofferly
