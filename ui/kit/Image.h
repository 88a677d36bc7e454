#pragma once

#include <QImage>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>
#include <functional>
#include <future>
#include <memory>

namespace cofferly {

// A picture drawn on its parent's surface from vector artwork, rendered at the control's size
// for the pixel density it is painted at, so it stays sharp. The artwork is rendered once per
// size and density and kept; the first rendering, at the artwork's own size, starts on a worker
// thread as the control is made, so that it is ready by the window's first paint.
class TImage : public QWidget {
    Q_OBJECT

public:
    TImage(QWidget* parent, const QString& picture);

    // A press and release of the left button inside the picture.
    std::function<void()> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct TRendering {
        std::unique_ptr<QSvgRenderer> Renderer;
        QImage Image;
    };

    static TRendering RenderAhead(const QString& picture, qreal ratio);
    // The artwork at the control's size, rendered at that density.
    const QPixmap& Picture(qreal ratio);

    std::future<TRendering> ahead_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace cofferly
