#pragma once

#include <QSvgRenderer>
#include <QWidget>
#include <functional>

namespace cofferly {

// A picture drawn on its parent's surface from vector artwork, rendered at the control's size
// for the screen's pixel density, so it stays sharp.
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
    QSvgRenderer renderer_;
    bool pressed_ = false;
};

} // namespace cofferly
