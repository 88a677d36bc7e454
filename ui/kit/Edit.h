#pragma once

#include "ui/kit/Layout.h"

#include <QLineEdit>
#include <functional>

namespace cofferly {

class TLabel;

// A single-line, left-aligned entry field with the classic sunken edge, in the colours of its look
// whatever the desktop's palette; a masked one shows every character as the same mask character.
class TEdit : public QLineEdit {
    Q_OBJECT

public:
    TEdit(QWidget* parent, const TLook& look);

    // Assistive technology names the field after the label that asks for its text, and keeps that
    // name as the label's caption changes.
    void SetPrompt(const TLabel& prompt);

    // After every change of the text, by the user or by the program.
    std::function<void()> OnChange;
    // When a key is pressed in the field, before the field handles it.
    std::function<void()> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace cofferly
