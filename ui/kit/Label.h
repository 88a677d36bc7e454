#pragma once

#include "ui/kit/Layout.h"

#include <QWidget>

namespace cofferly {

// A caption drawn on its parent's surface: transparent or filled, left-aligned or centred, one
// line or wrapped at blanks, cut at its box. A self-sizing label takes the size of its text and
// keeps its left edge. Assistive technology reads it as static text named by its caption as drawn.
class TLabel : public QWidget {
    Q_OBJECT

public:
    TLabel(QWidget* parent, const TLook& look);

    const QString& Caption() const { return caption_; }
    // Setting the caption it already has changes nothing on screen.
    void SetCaption(const QString& caption);
    // The caption as it reads: without its & markers.
    QString DrawnText() const;

    // A live label announces each new caption to assistive technology as it is set, as a screen
    // reader expects of a status line; any other label is read when the user comes to it.
    void SetLive(bool live) { live_ = live; }

signals:
    void CaptionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToText();
    void AnnounceCaption(const QString& drawnBefore);

    TLook look_;
    QString caption_;
    bool live_ = false;
};

} // namespace cofferly
