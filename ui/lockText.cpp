#include "ui/lockText.h"

#include "engine/Windows1252.h"

namespace cofferly {

std::int64_t SizeLineFigure(std::int64_t blocks) {
    return blocks * 4 / 1024;
}

QString SizeLine(std::int64_t blocks) {
    return QStringLiteral("File Size : ") + QString::number(SizeLineFigure(blocks)) +
           QStringLiteral("MB");
}

QString MissingCharactersHint(qsizetype missing) {
    return QString::number(missing) + QStringLiteral(" characters left");
}

QString ReadyHint() {
    return QStringLiteral(
        "Continue entering your lock string and press the select file button when done");
}

QString Headline(TLockMode mode) {
    return mode == lmLock ? QStringLiteral("Locking Cofferly BAG [.CFY]")
                          : QStringLiteral("Un-Locking Cofferly BAG [.CFY]");
}

TColor ModeColor(TLockMode mode) {
    return mode == lmLock ? LockColor : clRed;
}

QString FinalLine(const QString& outputCaption, bool halted, TLockMode mode) {
    if (halted) {
        return outputCaption + QStringLiteral(" Program Halted. File erased ");
    }
    return outputCaption + QStringLiteral(" Has been created and is now ") +
           (mode == lmLock ? QStringLiteral("LOCKED!") : QStringLiteral("UN-Locked!"));
}

QString KeyStringText(const TKeyString& keyString) {
    QString text;
    text.reserve(static_cast<qsizetype>(keyString.size()));
    for (const std::uint8_t byte : keyString) {
        text.append(QChar(static_cast<char16_t>(Windows1252ToCharacter(byte))));
    }
    return text;
}

} // namespace cofferly
