#pragma once

#include <QValidator>

namespace cofferly {

// Accepts only text that Windows-1252 can represent, so that the lock string's bytes are exactly
// the characters typed. An edit that would bring in any other character is refused whole, and
// the field keeps the text it had.
class TWindows1252Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

} // namespace cofferly
