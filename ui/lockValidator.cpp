/*
 * Judges the whole text of each edit by converting it to Windows-1252, and answers Acceptable or
 * Invalid but never Intermediate, so no half-valid text stays.
 */
#include "ui/lockValidator.h"

#include "engine/Keys.h"
#include "engine/Windows1252.h"
#include "ui/kit/Dispatch.h"

#include <optional>
#include <string>

namespace cofferly {

QValidator::State TWindows1252Validator::validate(QString& input, int&) const {
    const std::optional<std::string> bytes = Utf8ToWindows1252(input.toUtf8().toStdString());
    if (bytes && bytes->find_first_of(BytesNeverInLockString) == std::string::npos) {
        return Acceptable;
    }
    Dispatch(OnRefused);
    return Invalid;
}

} // namespace cofferly
