#include "engine/Constants.h"
#include "ui/lock.h"
#include "ui/lockText.h"

namespace cofferly {

namespace {

constexpr qsizetype MinLength = static_cast<qsizetype>(MinLockLength);
// The hint about a refused character is read before it goes: it stays through this many
// readiness ticks, from 2.5 to 3 seconds, unless a key is pressed first.
constexpr int RefusedHintTicks = 6;

} // namespace

void TForm1::Timer1Timer() {
    Timer1.SetEnabled(false);
    Edit3.setFocus();
}

// Half-second readiness tick: the hint line blinks with the missing count until five characters
// are there, then shows steadily with the select button. Both are shown and hidden only here.
// While the hint about a refused character stays, the tick leaves the hint line alone.
void TForm1::Timer2Timer() {
    const qsizetype length = Edit3.text().size();
    if (refusedHintTicks_ > 0) {
        --refusedHintTicks_;
    }
    if (refusedHintTicks_ > 0) {
        Button3.setVisible(length >= MinLength);
        return;
    }
    if (length < MinLength) {
        Label3.setVisible(Label3.isHidden());
        Label3.SetCaption(MissingCharactersHint(MinLength - length));
        Button3.hide();
    } else {
        Label3.show();
        Button3.show();
        Label3.SetCaption(ReadyHint());
    }
}

// Says why the field did not take what was typed or pasted, until the next key press or for about
// three seconds; then a tick brings the count or the ready hint back. Shown at once, also in the
// hidden half of a blink.
void TForm1::Edit3Refused() {
    Label3.SetCaption(RefusedCharacterHint());
    Label3.show();
    refusedHintTicks_ = RefusedHintTicks;
}

// Comes before the field handles the key, so a key that is refused again holds the hint anew.
void TForm1::Edit3KeyDown() {
    refusedHintTicks_ = 0;
}

// The select button's caption is never set back: it stays when characters are deleted again.
// Typing and pasting pass the validator; a text set whole from outside, as assistive technology
// writes it, does not, so it is refused here in the same way.
void TForm1::Edit3Change() {
    if (!Edit3.hasAcceptableInput()) {
        Edit3.setText(acceptedText_);
        return;
    }
    acceptedText_ = Edit3.text();
    if (Edit3.text().size() >= MinLength && argumentFlag_) {
        Button3.setText(QStringLiteral("Open or Close CofferlyBag"));
    }
}

} // namespace cofferly
