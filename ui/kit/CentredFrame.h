#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <optional>

class QWidget;

namespace cofferly {

// Keeps a top-level window's frame, title bar included, centred across its owner's screen with a
// third of the remaining height above it, for as long as this object lives. The frame's margins
// are known only once the window system has framed the window: until then the owner's stand in,
// and each new set that the window reads places it again.
class TCentredFrame : public QObject {
public:
    // owner may be null: the window then goes on the primary screen.
    TCentredFrame(QWidget& window, const QWidget* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(QMargins margins);

    QWidget& window_;
    QRect screen_;
    std::optional<QMargins> placedWith_;
};

} // namespace cofferly
