#pragma once

#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>
#include <functional>
#include <memory>

namespace cofferly {

// A picture drawn on its parent's surface from vector artwork, rendered at the control's size
// for the pixel density it is painted at, so it stays sharp. The build's rendering is used where
// it has one for that size and density; otherwise the artwork is read and rendered on first
// paint. Either is kept per size and density, so that repaints (activation, exposure) only copy
// it.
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

    QString artwork_;
    std::unique_ptr<QSvgRenderer> renderer_;
    QPixmap picture_;
    bool pressed_ = false;
};

} // namespace cofferly
