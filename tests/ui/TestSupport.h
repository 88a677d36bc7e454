#pragma once

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace cofferly::test {

// Counts the events of one type that reach an object.
class TEventCounter : public QObject {
public:
    TEventCounter(QObject& target, QEvent::Type type) : type_(type) {
        target.installEventFilter(this);
    }
    int Count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_) {
            ++count_;
        }
        return false;
    }

private:
    QEvent::Type type_;
    int count_ = 0;
};

// A 50 x 50 picture, black up to 25.5 units from the left and white after: the edge falls inside a
// pixel at a density of 1 and on a pixel boundary at a density of 2. Written into folder; gives
// its path, or an empty string when it cannot be written.
inline QString WriteEdgePicture(const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("edge.svg"));
    QFile svg(path);
    if (!svg.open(QIODevice::WriteOnly)) {
        return {};
    }
    svg.write(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50" viewBox="0 0 50 50">)"
        R"(<rect width="50" height="50" fill="#fff"/><rect width="25.5" height="50"/></svg>)");
    return path;
}

// What the widget and its children draw, in 32-bit RGB.
inline QImage Rendered(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A white canvas of the given size to draw an expected picture on, made the way grab() makes its.
inline QPixmap WhiteCanvas(QSize size) {
    QPixmap canvas(size);
    canvas.fill(Qt::white);
    return canvas;
}

inline bool AllPixelsAre(const QImage& image, const QRect& area, QRgb colour) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != colour) {
                return false;
            }
        }
    }
    return true;
}

// Where a control's picture lacks the classic sunken edge of an entry field: an outer ring of dark
// gray along the top and the left and white along the bottom and the right, an inner ring of
// black and light gray, the bottom and right taking the corners. Empty when the edge is whole.
inline QString SunkenEdgeFault(const QImage& image) {
    const QRgb colours[2][2] = {{qRgb(128, 128, 128), qRgb(255, 255, 255)},
                                {qRgb(0, 0, 0), qRgb(192, 192, 192)}};
    const QRect box = image.rect();
    for (int ring = 0; ring < 2; ++ring) {
        const QRect edge = box.adjusted(ring, ring, -ring, -ring);
        const QRgb darker = colours[ring][0];
        const QRgb lighter = colours[ring][1];
        const struct {
            QRect Line;
            QRgb Colour;
        } lines[] = {
            {QRect(edge.left(), edge.top(), edge.width() - 1, 1), darker},
            {QRect(edge.left(), edge.top(), 1, edge.height() - 1), darker},
            {QRect(edge.left(), edge.bottom(), edge.width(), 1), lighter},
            {QRect(edge.right(), edge.top(), 1, edge.height()), lighter},
        };
        for (const auto& line : lines) {
            if (!AllPixelsAre(image, line.Line, line.Colour)) {
                return QStringLiteral("ring %1 is not #%2 from (%3,%4) to (%5,%6)")
                    .arg(ring)
                    .arg(line.Colour & 0xffffff, 6, 16, QLatin1Char('0'))
                    .arg(line.Line.left())
                    .arg(line.Line.top())
                    .arg(line.Line.right())
                    .arg(line.Line.bottom());
            }
        }
    }
    return {};
}

// The largest difference of one colour channel between two images of one size. Drawing into
// surfaces of different pixel formats rounds antialiased edges a little differently.
inline int LargestDifference(const QImage& first, const QImage& second) {
    int largest = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    return largest;
}

} // namespace cofferly::test
