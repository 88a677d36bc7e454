/*
 * Turns job state, sizes and key bytes into the strings and colours shown to the user, keeping no
 * state between calls. Engine texts pass through Text to become QStrings before they are joined to
 * a caption.
 */
#include "ui/lockText.h"

#include "engine/Constants.h"
#include "engine/Outcome.h"
#include "engine/Windows1252.h"

namespace cofferly {

namespace {

constexpr std::int64_t BytesPerMebibyte = 1024 * 1024;

QString Text(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::int64_t SizeLineFigure(std::int64_t blocks) {
    // Multiplying before dividing keeps partial mebibytes until the end, where the division drops
    // the remainder: 1,572,864 bytes give 1.
    return blocks * static_cast<std::int64_t>(BlockSize) / BytesPerMebibyte;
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

QString RefusedCharacterHint() {
    return QStringLiteral("Only Western European characters (Windows-1252) can be used");
}

QString Headline(TLockMode mode) {
    return mode == lmLock ? QStringLiteral("Locking Cofferly BAG [.CFY]")
                          : QStringLiteral("Un-Locking Cofferly BAG [.CFY]");
}

TColor ModeColor(TLockMode mode) {
    return mode == lmLock ? LockColor : clRed;
}

QString FinalLine(const QString& outputCaption, bool halted, TLockMode mode) {
    // A halted job ends here whatever its mode, so no outcome word is added.
    if (halted) {
        return outputCaption + Text(HaltedText);
    }
    return outputCaption + Text(CreatedText) + Text(OutcomeWord(mode));
}

QString KeyStringText(const TKeyString& keyString) {
    QString text;
    text.reserve(static_cast<qsizetype>(keyString.size()));
    for (const std::uint8_t byte : keyString) {
        // Windows-1252 differs from Latin-1 between 0x80 and 0x9F, so these bytes cannot go
        // through Text: 0x80 is the euro sign, U+20AC.
        text.append(QChar(static_cast<char16_t>(Windows1252ToCharacter(byte))));
    }
    return text;
}

} // namespace cofferly
