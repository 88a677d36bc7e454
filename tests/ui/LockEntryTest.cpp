/*
 * Checks the lock string field Edit3 and what its content does to the hint line Label3 and the
 * select button Button3. Input has two kinds of effect. Refusing a character, showing the reason
 * for it and changing the select button's caption happen at once, while the count of missing
 * characters and the button's visibility follow on the next tick of Timer2. The tests therefore
 * enter text, look, call TickTimer2 and look again, and the order of these steps is what they
 * verify.
 */
#include "LockRun.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace cofferly;
using namespace cofferly::test;

namespace {

// Compared letter for letter with the hint line, so a change to the program's wording has to be
// repeated here.
const QString ReadyCaption =
    QStringLiteral("Continue entering your lock string and press the select file button when done");
const QString RefusedCaption =
    QStringLiteral("Only Western European characters (Windows-1252) can be used");

bool Shown(const QWidget& control) {
    // isHidden() tells whether the control itself was hidden, whereas isVisible() would also be
    // false whenever a parent is not on screen.
    return !control.isHidden();
}

void Paste(QLineEdit& edit, const QString& text) {
    // Goes through the real clipboard and replaces its content. The text then reaches the field as
    // one insertion, unlike typing, which brings one character at a time.
    QApplication::clipboard()->setText(text);
    QTest::keySequence(&edit, QKeySequence::Paste);
}

} // namespace

class LockEntryTest : public QObject {
    Q_OBJECT

private slots:
    void Timer1Tick_FocusesTheField_AndStopsTheTimer();
    void FewerThanFiveCharacters_BlinkTheMissingCount_data();
    void FewerThanFiveCharacters_BlinkTheMissingCount();
    void FiveOrMoreCharacters_ShowTheReadyHintAndTheSelectButton_data();
    void FiveOrMoreCharacters_ShowTheReadyHintAndTheSelectButton();
    void Typing_NeverShowsTheSelectButtonBetweenTicks();
    void BackFromFiveToFour_HidesBoth_ThenBlinksOn();
    void CharacterOutsideWindows1252_IsRefused_data();
    void CharacterOutsideWindows1252_IsRefused();
    void PasteWithACharacterOutsideWindows1252_IsRefusedWhole();
    void RefusedInput_SaysWhyInTheHintLine_UntilAKeyIsPressedOrSixTicksHavePassed_data();
    void RefusedInput_SaysWhyInTheHintLine_UntilAKeyIsPressedOrSixTicksHavePassed();
    void SelectButtonCaption_ChangesOnlyInArgumentMode_AndIsNeverSetBack_data();
    void SelectButtonCaption_ChangesOnlyInArgumentMode_AndIsNeverSetBack();
    void ClickWithFewerThanFiveCharacters_StartsNothing_data();
    void ClickWithFewerThanFiveCharacters_StartsNothing();
};

void LockEntryTest::Timer1Tick_FocusesTheField_AndStopsTheTimer() {
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Focus is first put elsewhere on purpose. Otherwise the field might already have it and the
    // tick would prove nothing.
    form.Button2.setFocus();
    QCOMPARE(QApplication::focusWidget(), &form.Button2);
    form.Timer1.OnTimer();
    QCOMPARE(QApplication::focusWidget(), &form.Edit3);
    QVERIFY(!form.Timer1.Enabled());
    // The keys go to whichever widget has the focus, not to Edit3 by name, so the text arriving
    // there confirms the focus change.
    TypeText(*QApplication::focusWidget(), QStringLiteral("ab"));
    QCOMPARE(form.Edit3.text(), QStringLiteral("ab"));
}

// The number shown is five less the length: two characters typed leave 3. At one missing the
// wording keeps its plural form.
void LockEntryTest::FewerThanFiveCharacters_BlinkTheMissingCount_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << ""
                           << "5 characters left";
    QTest::newRow("two") << "ab"
                         << "3 characters left";
    QTest::newRow("four, no singular form") << "abcd"
                                            << "1 characters left";
}

void LockEntryTest::FewerThanFiveCharacters_BlinkTheMissingCount() {
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    TypeText(form.Edit3, typed);
    // The hint starts out shown, so the first tick hides it and the next shows it again. The
    // caption is already right during the hidden half.
    for (const bool shownAfterTick : {false, true, false, true}) {
        TickTimer2(form);
        QCOMPARE(Shown(form.Label3), shownAfterTick);
        QCOMPARE(form.Label3.Caption(), caption);
        QVERIFY(!Shown(form.Button3));
    }
}

// Only the number of characters counts: blanks are as good as letters, 300 characters are
// accepted, and one paste does as much as five key presses. The last row has letters such as € and
// Ÿ, which Windows-1252 contains but Latin-1 does not.
void LockEntryTest::FiveOrMoreCharacters_ShowTheReadyHintAndTheSelectButton_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pasted");
    QTest::newRow("five typed") << "abcde" << false;
    QTest::newRow("five pasted at once") << "abcde" << true;
    QTest::newRow("five blanks") << "     " << false;
    QTest::newRow("300 characters") << QString(300, u'x') << false;
    QTest::newRow("Windows-1252 letters") << QStringLiteral("é€Ÿ£ß") << false;
}

void LockEntryTest::FiveOrMoreCharacters_ShowTheReadyHintAndTheSelectButton() {
    QFETCH(QString, text);
    QFETCH(bool, pasted);
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    // The first tick with an empty field hides the hint line; the ready tick shows it again.
    TickTimer2(form);
    QVERIFY(!Shown(form.Label3));
    if (pasted) {
        Paste(form.Edit3, text);
    } else {
        TypeText(form.Edit3, text);
    }
    QCOMPARE(form.Edit3.text(), text);
    // Two ticks in a row must give the same picture, which shows that the hint no longer blinks
    // once enough characters are there.
    for (int tick = 0; tick < 2; ++tick) {
        TickTimer2(form);
        QVERIFY(Shown(form.Label3));
        QVERIFY(Shown(form.Button3));
        QCOMPARE(form.Label3.Caption(), ReadyCaption);
    }
}

void LockEntryTest::Typing_NeverShowsTheSelectButtonBetweenTicks() {
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    TypeText(form.Edit3, QStringLiteral("abcdef"));
    // Six characters are in the field, yet the button stays hidden and the hint keeps its old
    // count, because no tick has run since.
    QVERIFY(!Shown(form.Button3));
    QCOMPARE(form.Label3.Caption(), QStringLiteral("5 characters left"));
    // Five typed and one deleted between two ticks: no tick sees five.
    TypeText(form.Edit3, QStringLiteral("x"));
    form.Edit3.clear();
    TypeText(form.Edit3, QStringLiteral("abcd"));
    TickTimer2(form);
    QVERIFY(!Shown(form.Button3));
    QCOMPARE(form.Label3.Caption(), QStringLiteral("1 characters left"));
}

void LockEntryTest::BackFromFiveToFour_HidesBoth_ThenBlinksOn() {
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    EnterLockString(form, QStringLiteral("abcde"));
    QVERIFY(Shown(form.Button3));
    QTest::keyClick(&form.Edit3, Qt::Key_Backspace);
    // The deletion alone hides nothing. The tick after it does, and it also puts the hint back
    // into the hidden half of its blink, so the new count is seen one tick later.
    QVERIFY(Shown(form.Button3));
    TickTimer2(form);
    QVERIFY(!Shown(form.Label3));
    QVERIFY(!Shown(form.Button3));
    TickTimer2(form);
    QVERIFY(Shown(form.Label3));
    QCOMPARE(form.Label3.Caption(), QStringLiteral("1 characters left"));
    QVERIFY(!Shown(form.Button3));
}

void LockEntryTest::CharacterOutsideWindows1252_IsRefused_data() {
    QTest::addColumn<QString>("refused");
    QTest::newRow("Greek letter") << QStringLiteral("Ω");
    QTest::newRow("Latin letter beyond the code page") << QStringLiteral("ĉ");
    QTest::newRow("CJK ideograph") << QStringLiteral("中");
}

void LockEntryTest::CharacterOutsideWindows1252_IsRefused() {
    QFETCH(QString, refused);
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    TypeText(form.Edit3, QStringLiteral("ab€"));
    TypeText(form.Edit3, refused);
    QCOMPARE(form.Edit3.text(), QStringLiteral("ab€"));
    // An accepted character after the refusal shows that the field goes on working and that the
    // earlier text, € included, was left untouched.
    TypeText(form.Edit3, QStringLiteral("é"));
    QCOMPARE(form.Edit3.text(), QStringLiteral("ab€é"));
}

void LockEntryTest::PasteWithACharacterOutsideWindows1252_IsRefusedWhole() {
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    TypeText(form.Edit3, QStringLiteral("ab"));
    // One unusable character rejects the whole paste. The field keeps "ab" and does not become
    // "abcd" or "abcdef".
    Paste(form.Edit3, QStringLiteral("cdΩef"));
    QCOMPARE(form.Edit3.text(), QStringLiteral("ab"));
}

// Each row gives the text and ticks beforehand, the refused input and how it arrives, what the
// field keeps, what happens next, and the hint after the final tick. With fewer than five
// characters that tick resumes the blink from a visible hint, so the hint ends hidden. With five
// or more the ready hint comes back and stays shown.
void LockEntryTest::
    RefusedInput_SaysWhyInTheHintLine_UntilAKeyIsPressedOrSixTicksHavePassed_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("then");
    QTest::addColumn<QString>("captionAfter");
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("typed in the blink's hidden half, then left alone")
        << "ab" << 1 << QStringLiteral("Ж") << "typed"
        << "ab"
        << "waits"
        << "3 characters left" << false;
    QTest::newRow("typed in the blink's hidden half, then a key pressed")
        << "ab" << 1 << QStringLiteral("Ж") << "typed"
        << "ab"
        << "presses a key"
        << "3 characters left" << false;
    // Typing brings single characters, so just the one outside the code page is dropped and the
    // seven others stay. The accepted keys after it count as key presses, so the first tick
    // already replaces the reason.
    QTest::newRow("typed among accepted characters, typing going on")
        << "" << 0 << QStringLiteral("abcЖde€é") << "typed" << QStringLiteral("abcde€é")
        << "nothing more" << ReadyCaption << true;
    QTest::newRow("typed again before the hint went") << "ab" << 0 << QStringLiteral("Ж") << "typed"
                                                      << "ab"
                                                      << "types it again"
                                                      << "3 characters left" << false;
    QTest::newRow("pasted into the empty field, then left alone")
        << "" << 0 << QStringLiteral("abЖcdefg") << "pasted"
        << ""
        << "waits"
        << "5 characters left" << false;
    // As assistive technology writes a field's text: no key is pressed.
    QTest::newRow("set whole from outside") << "abc" << 0 << QStringLiteral("abcЖdefg") << "set"
                                            << "abc"
                                            << "waits"
                                            << "2 characters left" << false;
    QTest::newRow("typed in the ready state, then left alone")
        << "abcde" << 1 << QStringLiteral("中") << "typed"
        << "abcde"
        << "waits" << ReadyCaption << true;
    QTest::newRow("typed in the ready state, then a key pressed")
        << "abcde" << 1 << QStringLiteral("中") << "typed"
        << "abcde"
        << "presses a key" << ReadyCaption << true;
}

// The hint stays readable: five readiness ticks leave it, the sixth (2.5 to 3 seconds on) ends it,
// and so does the first tick after the next key press. Meanwhile the select button still follows
// the count.
void LockEntryTest::RefusedInput_SaysWhyInTheHintLine_UntilAKeyIsPressedOrSixTicksHavePassed() {
    QFETCH(QString, before);
    QFETCH(int, ticksBefore);
    QFETCH(QString, input);
    QFETCH(QString, how);
    QFETCH(QString, kept);
    QFETCH(QString, then);
    QFETCH(QString, captionAfter);
    QFETCH(bool, shownAfter);
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    TypeText(form.Edit3, before);
    for (int tick = 0; tick < ticksBefore; ++tick) {
        TickTimer2(form);
    }
    // Remembered because the refusal itself must not change the button's visibility; that is left
    // to the ticks.
    const bool buttonShown = Shown(form.Button3);
    const auto enter = [&] {
        if (how == u"pasted") {
            Paste(form.Edit3, input);
        } else if (how == u"set") {
            form.Edit3.setText(input);
        } else {
            TypeText(form.Edit3, input);
        }
    };
    const auto verifyHintHeldThrough = [&](int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            TickTimer2(form);
            QCOMPARE(form.Label3.Caption(), RefusedCaption);
            QVERIFY(Shown(form.Label3));
            // The expected state comes from the text that was kept: two characters keep the button
            // hidden, five show it, even while the hint line is taken by the reason.
            QCOMPARE(Shown(form.Button3), kept.size() >= 5);
        }
    };

    enter();

    QCOMPARE(form.Edit3.text(), kept);
    QCOMPARE(form.Label3.Caption(), RefusedCaption);
    QVERIFY(Shown(form.Label3));
    QCOMPARE(Shown(form.Button3), buttonShown);
    if (then == u"waits") {
        verifyHintHeldThrough(5);
    } else if (then == u"types it again") {
        // A second refusal starts the waiting time anew. After three ticks and another refusal the
        // hint must last five more, eight in all, where a single refusal would have ended at the
        // sixth.
        verifyHintHeldThrough(3);
        enter();
        verifyHintHeldThrough(5);
    } else if (then == u"presses a key") {
        // The End key leaves the text as it is, so the hint goes because a key was pressed and not
        // because the content changed.
        QTest::keyClick(&form.Edit3, Qt::Key_End);
    }
    // The deciding tick: the sixth after waiting, or the first after a key press. Up to here the
    // reason was still in the hint line.
    TickTimer2(form);
    QCOMPARE(form.Label3.Caption(), captionAfter);
    QCOMPARE(Shown(form.Label3), shownAfter);
    QCOMPARE(form.Edit3.text(), kept);
    // The reason is timed by counting ordinary ticks, so neither timer's interval may have
    // changed. Six ticks of 500 milliseconds give the three seconds at most.
    QCOMPARE(form.Timer2.Interval(), 500);
    QCOMPARE(form.Timer1.Interval(), 100);
}

// The first entry of a command line is the program's name. A second one, here a file path, is what
// makes the argument mode.
void LockEntryTest::SelectButtonCaption_ChangesOnlyInArgumentMode_AndIsNeverSetBack_data() {
    QTest::addColumn<QStringList>("commandLine");
    QTest::addColumn<QString>("readyCaption");
    const QString initial = QStringLiteral("Select file to Lock or Un-Lock");
    QTest::newRow("no argument") << QStringList{"cofferly"} << initial;
    QTest::newRow("argument") << QStringList{"cofferly", "/tmp/data.zip"}
                              << QStringLiteral("Open or Close CofferlyBag");
}

void LockEntryTest::SelectButtonCaption_ChangesOnlyInArgumentMode_AndIsNeverSetBack() {
    QFETCH(QStringList, commandLine);
    QFETCH(QString, readyCaption);
    std::vector<std::string> arguments;
    for (const QString& argument : commandLine) {
        arguments.push_back(argument.toStdString());
    }
    TProgram program(arguments);
    TForm1& form = program.Form1;
    form.show();
    TypeText(form.Edit3, QStringLiteral("abcd"));
    QCOMPARE(form.Button3.text(), QStringLiteral("Select file to Lock or Un-Lock"));
    TypeText(form.Edit3, QStringLiteral("e"));
    // The caption changes with the fifth character itself, before any tick, while the button is
    // still hidden. It is thus already right when a tick first shows the button.
    QCOMPARE(form.Button3.text(), readyCaption);
    QVERIFY(!Shown(form.Button3));
    QTest::keyClick(&form.Edit3, Qt::Key_Backspace);
    TickTimer2(form);
    // Dropping back to four characters hides the button on the tick but leaves its caption, which
    // also stays the same when the fifth character returns.
    QCOMPARE(form.Button3.text(), readyCaption);
    TypeText(form.Edit3, QStringLiteral("e"));
    TickTimer2(form);
    QVERIFY(Shown(form.Button3));
    QCOMPARE(form.Button3.text(), readyCaption);
}

void LockEntryTest::ClickWithFewerThanFiveCharacters_StartsNothing_data() {
    QTest::addColumn<int>("kept");
    QTest::newRow("four left") << 4;
    QTest::newRow("none left") << 0;
}

void LockEntryTest::ClickWithFewerThanFiveCharacters_StartsNothing() {
    QFETCH(int, kept);
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    bool dialogShown = false;
    // Takes the place of the file dialog, so nothing blocks the test: it records that the dialog
    // was asked for and answers as if the user had cancelled.
    form.OpenDialog1.SetPresenter([&](QFileDialog&) {
        dialogShown = true;
        return int(QDialog::Rejected);
    });
    EnterLockString(form, QStringLiteral("abcde"));
    // Shortens the text without a tick in between, so the button is still there to be clicked
    // although four characters or none are left. This is the state the click must cope with.
    form.Edit3.setText(QStringLiteral("abcde").left(kept));
    const QString hint = form.Label3.Caption();
    const bool hintShown = Shown(form.Label3);

    ClickSelectButton(form);

    // Everything the click could have altered is compared with the state just before it: the text,
    // the hint and its visibility, the running timer, the gauge and the window border.
    QVERIFY(!dialogShown);
    QCOMPARE(form.Edit3.text(), QStringLiteral("abcde").left(kept));
    QVERIFY(Shown(form.Edit3));
    QVERIFY(Shown(form.Label8));
    QCOMPARE(Shown(form.Label3), hintShown);
    QCOMPARE(form.Label3.Caption(), hint);
    QVERIFY(form.Timer2.Enabled());
    QVERIFY(!Shown(form.Gauge1));
    QVERIFY(!Shown(form.Button1));
    // Running is expected to be set although the click started nothing, so it cannot be read as a
    // sign that a job is under way.
    QVERIFY(form.JobFlags().Running);
    QCOMPARE(form.BorderStyle(), bsSingle);
    // The next tick catches up with the shortened text and takes the button away.
    TickTimer2(form);
    QVERIFY(!Shown(form.Button3));
}

QTEST_MAIN(LockEntryTest)
#include "LockEntryTest.moc"
