#pragma once

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>
#include <functional>

namespace cofferly {

// A picture drawn on its parent's surface from vector artwork, rendered at the control's size
// for the pixel density it is painted at, so it stays sharp. The artwork is rendered once per
// size and density and kept, so that repaints (activation, exposure) only copy it.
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
    // The artwork at the control's size, rendered at that density.
    const QPixmap& Picture(qreal ratio);

    QSvgRenderer renderer_;
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace cofferly
