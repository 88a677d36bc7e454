#pragma once

#include <QLineEdit>
#include <functional>

namespace cofferly {

// A single-line, left-aligned entry field with a sunken border; a masked one shows every
// character as the same mask character.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    TEdit(QWidget* parent, bool masked);

    // After every change of the text, by the user or by the program.
    std::function<void()> OnChange;
};

} // namespace cofferly
