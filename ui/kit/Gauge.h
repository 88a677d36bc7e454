#pragma once

#include "ui/kit/Colors.h"

#include <QWidget>
#include <cstdint>

namespace cofferly {

// A horizontal progress bar: a black frame one pixel wide around a white bar, filled from the left
// in ForeColor over the whole percentage of Progress in MaxValue, with that percentage printed in
// its middle in the inverse of the colour beneath. It redraws at once when ForeColor or MaxValue
// changes, and for a new Progress only when the whole percentage changes. Assistive technology
// reads it as a progress bar with Progress as its value and MaxValue as its maximum.
class TGauge : public QWidget {
    Q_OBJECT

public:
    explicit TGauge(QWidget* parent);

    std::int64_t MaxValue() const { return maxValue_; }
    // A MaxValue below Progress lowers Progress with it; one below 0 is taken as 0.
    void SetMaxValue(std::int64_t value);
    std::int64_t Progress() const { return progress_; }
    // Taken within 0 and MaxValue.
    void SetProgress(std::int64_t value);
    TColor ForeColor() const { return foreColor_; }
    void SetForeColor(TColor color);
    // 100 * Progress / MaxValue with the fraction dropped; 0 when MaxValue is 0.
    int PercentDone() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Redraw();

    std::int64_t maxValue_ = 100;
    std::int64_t progress_ = 0;
    TColor foreColor_ = clBlack;
};

} // namespace cofferly
