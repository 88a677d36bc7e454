#pragma once

#include "ui/kit/Layout.h"

#include <QWidget>

namespace cofferly {

// A caption drawn on its parent's surface: transparent or filled, left-aligned or centred, one
// line or wrapped at blanks, cut at its box. A self-sizing label takes the size of its text and
// keeps its left edge.
class TLabel : public QWidget {
    Q_OBJECT

public:
    TLabel(QWidget* parent, const TLook& look);

    const QString& Caption() const { return caption_; }
    // Setting the caption it already has changes nothing on screen.
    void SetCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToText();

    TLook look_;
    QString caption_;
};

} // namespace cofferly
