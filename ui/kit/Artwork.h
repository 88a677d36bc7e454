#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <array>

class QSvgRenderer;

namespace cofferly {

// Pictures are vector artwork (SVG). Rendering the larger ones takes longer than everything else
// the window does before it is first shown, so the build renders the artwork of every picture
// control and window icon ahead of time, at the sizes the layout tables give and at the pixel
// densities below, with the same renderer; the window loads those and renders the artwork itself
// only for any other size or density.

// The pixel densities rendered ahead of time.
inline constexpr std::array PrerenderedRatios{1, 2};
// The sizes a window icon is handed to the window system in, as Qt asks for them.
inline constexpr std::array WindowIconSizes{16, 32, 64, 128};

// The artwork drawn into a transparent picture of logicalSize at that pixel density.
QImage RenderArtwork(QSvgRenderer& renderer, QSize logicalSize, qreal ratio);

// The build's renderings are kept as the pixels themselves (32-bit premultiplied ARGB in this
// machine's byte order, row after row) in uncompressed resources, so loading one decodes
// nothing and runs no image format plugin.
inline constexpr QImage::Format PrerenderedFormat = QImage::Format_ARGB32_Premultiplied;

// Where the build puts the rendering of an artwork resource (":/name.svg") at that size and
// density, under the resource folder ":/prerendered/"; the same name is the file's name in the
// build's folder.
QString PrerenderedName(const QString& artwork, QSize logicalSize, int ratio);
// A rendering's bytes in the form the window loads them in.
QByteArray PrerenderedBytes(const QImage& rendering);

// The rendering made by the build, at that density; a null pixmap where there is none for that
// size and density.
QPixmap LoadPrerendered(const QString& artwork, QSize logicalSize, qreal ratio);

// A window icon from artwork, made of the build's renderings where they are there.
QIcon LoadWindowIcon(const QString& artwork);

} // namespace cofferly
