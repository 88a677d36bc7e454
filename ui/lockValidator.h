#pragma once

#include <QValidator>
#include <functional>

namespace cofferly {

// Accepts only text that Windows-1252 can represent, so that the lock string's bytes are exactly
// the characters typed, and no NUL or line end (a pasted line break), which no lock string holds
// (engine/Keys.h). An edit that would bring in any other character is refused whole, and
// the field keeps the text it had; OnRefused then runs, so that the user can be told why.
class TWindows1252Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;

    std::function<void()> OnRefused;
};

} // namespace cofferly
