/*
 * Puts a refused output to the user as a yes or no question.
 */
#include "ui/lockRefusal.h"

#include "ui/kit/Abort.h"
#include "ui/kit/Application.h"

namespace cofferly {

QString KeepRefusedQuestion(const EInOutError& refusal) {
    // The full stop is added here, so the refusal's text, read as UTF-8, should come without one.
    return QString::fromUtf8(refusal.what()) + QStringLiteral(". Keep the file as it comes out?");
}

bool AskToKeepRefusedOutput(const EInOutError& refusal) {
    if (!TApplication::Instance().Ask(KeepRefusedQuestion(refusal))) {
        throw EAbort();
    }
    // False is never returned: a No leaves by the exception.
    return true;
}

} // namespace cofferly
