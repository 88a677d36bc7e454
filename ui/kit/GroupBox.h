#pragma once

#include "ui/kit/Colors.h"

#include <QWidget>

namespace cofferly {

// A filled box with an etched frame and its caption set into the frame's top edge near the left.
// It takes no focus; the controls inside it are placed relative to its top-left corner.
class TGroupBox : public QWidget {
    Q_OBJECT

public:
    TGroupBox(QWidget* parent, TColor color);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor color_;
    QString caption_;
};

} // namespace cofferly
