#include "ui/lockValidator.h"

#include "engine/Windows1252.h"

namespace cofferly {

QValidator::State TWindows1252Validator::validate(QString& input, int&) const {
    return Utf8ToWindows1252(input.toUtf8().toStdString()) ? Acceptable : Invalid;
}

} // namespace cofferly
