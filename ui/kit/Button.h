#pragma once

#include <QPushButton>
#include <functional>

namespace cofferly {

// A push button in the system's button colours; never a default button.
class TButton : public QPushButton {
    Q_OBJECT

public:
    explicit TButton(QWidget* parent);

    std::function<void()> OnClick;
};

} // namespace cofferly
