#include "ui/lockValidator.h"

#include "engine/Windows1252.h"
#include "ui/kit/Dispatch.h"

namespace cofferly {

QValidator::State TWindows1252Validator::validate(QString& input, int&) const {
    if (Utf8ToWindows1252(input.toUtf8().toStdString())) {
        return Acceptable;
    }
    Dispatch(OnRefused);
    return Invalid;
}

} // namespace cofferly
