#pragma once

#include <QWidget>

namespace cofferly {

// An etched line along the bottom of its box, across its full width: the palette's shadow colour
// on the next-to-last pixel row and its highlight colour on the last.
class TBevel : public QWidget {
    Q_OBJECT

public:
    explicit TBevel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace cofferly
