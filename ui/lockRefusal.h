#pragma once

#include "engine/InOutError.h"

#include <QString>

namespace cofferly {

// The question that takes the place of a refusal's error box: the refusal, then whether to keep
// the file as it comes out.
QString KeepRefusedQuestion(const EInOutError& refusal);

// Asks the question modally. Yes keeps the output; No throws EAbort, so that the job fails and
// its output is thrown away as after any refusal, with no second box saying what the question
// said.
bool AskToKeepRefusedOutput(const EInOutError& refusal);

} // namespace cofferly
