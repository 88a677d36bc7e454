#pragma once

#include "engine/JobFlags.h"
#include "engine/Keys.h"
#include "ui/kit/Colors.h"

#include <QString>
#include <cstdint>

namespace cofferly {

// The texts and colours the main window shows for a job and for the lock string entry.

inline constexpr TColor LockColor = qRgb(87, 90, 227);

// The whole mebibytes of that many blocks.
std::int64_t SizeLineFigure(std::int64_t blocks);
// "File Size : " and the whole mebibytes of that many blocks, then "MB".
QString SizeLine(std::int64_t blocks);
// The number of characters still missing, then " characters left" whatever the number.
QString MissingCharactersHint(qsizetype missing);
QString ReadyHint();
// Why the lock string field refused a character.
QString RefusedCharacterHint();
QString Headline(TLockMode mode);
TColor ModeColor(TLockMode mode);
// The output path's caption followed by the outcome of the job.
QString FinalLine(const QString& outputCaption, bool halted, TLockMode mode);

// The key string's bytes read as Windows-1252 text, one character per byte.
QString KeyStringText(const TKeyString& keyString);

} // namespace cofferly
