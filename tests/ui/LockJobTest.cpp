/*
 * Drives lock and unlock jobs through the window itself, then compares what the controls show and
 * which bytes lie in the folder. The usual path is to write the input into a temporary folder,
 * build a TProgram, prepare the dialog's answer or pass the path as an argument, type the lock
 * string and click the select button. The job runs inside that click, so the checks can follow it
 * directly. To act in the middle of a job, a test queues a zero timer before the job starts, and
 * it fires when the job handles events. Expected bags are built by the test support code, so
 * locking and unlocking are checked apart from each other.
 */
#include "FailingWriteLayer.h"
#include "LockRun.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"
#include "ui/lockText.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>

using namespace cofferly;
using namespace cofferly::test;

namespace {

// The gauge counts in units of this size: an input of 256 * 4096 bytes gives a maximum of 256.
// Input sizes are written as multiples of it so that the expected progress can be read off.
constexpr std::size_t Block = 4096;

// Asks for the control's own hidden flag, not for isVisible(), which would also be false whenever
// the window or a parent is not on the screen.
bool Shown(const QWidget& control) {
    return !control.isHidden();
}

// The text keeps its odd capital and its blanks because the label is compared character by
// character. A locked /t/data.zip.CFY gives "/t/data.zip.CFY Has been created and is now LOCKED!".
QString OutcomeLine(const QString& output, const char* outcome) {
    return output + QStringLiteral(" Has been created and is now ") + QString::fromLatin1(outcome);
}

// The controls that show nothing after a job, whatever its end.
void VerifyEndedWindow(TForm1& form) {
    // By default a failing QVERIFY returns from this helper alone. The test is marked as failed,
    // but the caller goes on with its next line.
    QVERIFY(!Shown(form.GroupBox1));
    // isVisibleTo() asks whether Exit would show if the form did, so the check also holds after
    // the form has been closed.
    QVERIFY(form.Button2.isVisibleTo(&form));
    QVERIFY(!Shown(form.Button1));
    QVERIFY(!Shown(form.Button3));
    QVERIFY(!Shown(form.Gauge1));
    QVERIFY(!Shown(form.Edit3));
    QVERIFY(!Shown(form.Label8));
    QVERIFY(!Shown(form.Label3));
    // The tick of Timer2 is what shows the select button, so the timer has to be off for Button3
    // to stay hidden.
    QVERIFY(!form.Timer2.Enabled());
    // During a job the frame is bsSingle with a minimize button, as the failure test below finds
    // it. A finished job changes it to a dialog frame that can just be closed.
    QCOMPARE(form.BorderStyle(), bsDialog);
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

} // namespace

// Qt Test calls each slot that has a partner ending in _data once for every row that partner adds.
// The two names must match exactly apart from that ending.
class LockJobTest : public QObject {
    Q_OBJECT

private slots:
    void CompletedJob_ShowsModeSizesAndOutcome_AndWritesTheBagBytes_data();
    void CompletedJob_ShowsModeSizesAndOutcome_AndWritesTheBagBytes();
    void CancelledDialog_EndsHalted_WithoutTouchingAFile();
    void StopDuringTheFirstBlock_WritesItThenErasesTheOutput();
    void CloseDuringAJob_RunsItToItsEnd_ThenEndsHaltedWithoutItsOutput_data();
    void CloseDuringAJob_RunsItToItsEnd_ThenEndsHaltedWithoutItsOutput();
    void MissingFile_ShowsTheErrorBox_AndLeavesTheWindowAsTheFailureLeftIt_data();
    void MissingFile_ShowsTheErrorBox_AndLeavesTheWindowAsTheFailureLeftIt();
    void Failure_ThenStop_ShowsTheFinalLine_AndExitEndsTheProgram_data();
    void Failure_ThenStop_ShowsTheFinalLine_AndExitEndsTheProgram();
    void UnlockedZipArchive_IsCheckedBeforeItIsPutInPlace_data();
    void UnlockedZipArchive_IsCheckedBeforeItIsPutInPlace();
    void CloseOutsideAJob_TouchesNoFile_data();
    void CloseOutsideAJob_TouchesNoFile();
};

void LockJobTest::CompletedJob_ShowsModeSizesAndOutcome_AndWritesTheBagBytes_data() {
    QTest::addColumn<QString>("inputName");
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<bool>("unlock");
    QTest::addColumn<bool>("viaArgument");
    // 256 whole blocks: one mebibyte in, while the last blocks-written figure is 255.
    QTest::newRow("lock, chosen in the dialog") << "data.zip"
                                                << "data.zip.CFY" << false << false;
    QTest::newRow("lock, first argument") << "data.zip"
                                          << "data.zip.CFY" << false << true;
    // The lower-case ending must be recognised as a bag and cut off in full, so that data.bin.cfy
    // comes out as data.bin.
    QTest::newRow("unlock, lower-case bag name") << "data.bin.cfy"
                                                 << "data.bin" << true << false;
}

void LockJobTest::CompletedJob_ShowsModeSizesAndOutcome_AndWritesTheBagBytes() {
    QFETCH(QString, inputName);
    QFETCH(QString, outputName);
    QFETCH(bool, unlock);
    QFETCH(bool, viaArgument);
    QTemporaryDir folder;
    const QString input = folder.filePath(inputName);
    const QString output = folder.filePath(outputName);
    const std::vector<std::uint8_t> source = SampleBytes(256 * Block);
    // For unlocking, the input is a bag computed from the Windows-1252 bytes, while the window
    // gets the same lock string as Unicode text. The job can match it only if it converts the
    // typed characters to those bytes.
    const std::vector<std::uint8_t> inputBytes =
        unlock ? ExpectedBag(source, AccentedLockBytes) : source;
    WriteBytes(input, inputBytes);

    std::vector<std::string> arguments{"cofferly"};
    // The form takes the argument while it is being created, so the list must be complete before
    // TProgram is built.
    if (viaArgument) {
        arguments.push_back(input.toStdString());
    }
    TProgram program(arguments);
    TForm1& form = program.Form1;
    form.show();
    bool dialogShown = false;
    // The answer is prepared in the argument row too. A dialog opened there by mistake would then
    // set dialogShown and fail the comparison instead of waiting for a user.
    AnswerDialogWith(form, input, [&] { dialogShown = true; });
    // Typing must come before the click, because the tick at the end of EnterLockString is what
    // makes the select button appear.
    EnterLockString(form, AccentedLockString);
    ClickSelectButton(form);

    QCOMPARE(dialogShown, !viaArgument);
    QCOMPARE(form.Label14.Caption(), unlock ? QStringLiteral("Un-Locking Cofferly BAG [.CFY]")
                                            : QStringLiteral("Locking Cofferly BAG [.CFY]"));
    QVERIFY(Shown(form.Label14));
    QCOMPARE(Shown(form.Image1), !unlock);
    QVERIFY(Shown(form.Image3));
    QCOMPARE(form.Gauge1.ForeColor(), unlock ? qRgb(255, 0, 0) : qRgb(87, 90, 227));
    QCOMPARE(form.Gauge1.MaxValue(), 256);
    // Progress holds the zero-based number of the last block, so 256 blocks end at 255 and not at
    // the maximum.
    QCOMPARE(form.Gauge1.Progress(), 255);
    QCOMPARE(form.Label15.Caption(), QStringLiteral("File Size : 1MB"));
    // The output figure is worked out from the last block number: 255 * 4096 is 1,044,480 bytes,
    // just short of the 1,048,576 in a mebibyte, and whole megabytes are shown.
    QCOMPARE(form.Label16.Caption(), QStringLiteral("File Size : 0MB"));
    QCOMPARE(form.Label12.Caption(), input);
    QCOMPARE(form.Label13.Caption(), output);
    QCOMPARE(form.Edit4.text(), input);
    // After the job the field holds the lock string repeated to 256 characters. It has 7
    // characters, so 256 / 7 + 1 gives 37 copies or 259 characters, and left(256) cuts the last
    // three.
    QCOMPARE(form.Edit3.text(),
             AccentedLockString.repeated(256 / AccentedLockString.size() + 1).left(256));
    QCOMPARE(form.Label1.Caption(), OutcomeLine(output, unlock ? "UN-Locked!" : "LOCKED!"));
    VerifyEndedWindow(form);
    QVERIFY(!form.JobFlags().Halted);
    QVERIFY(!form.JobFlags().Running);

    // The unlocked bytes are compared with ExpectedUnlocked and not with source directly, so the
    // rule for what an unlock writes stays in one place in the support code.
    const std::vector<std::uint8_t> expected = unlock ? ExpectedUnlocked(source, AccentedLockBytes)
                                                      : ExpectedBag(source, AccentedLockBytes);
    QVERIFY(ReadBytes(output) == expected);
    QVERIFY(ReadBytes(input) == inputBytes);
}

void LockJobTest::CancelledDialog_EndsHalted_WithoutTouchingAFile() {
    QTemporaryDir folder;
    // The folder is made the current one so that a file created under an empty or relative name
    // would land in it and be found by the last check.
    QDir::setCurrent(folder.path());
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    CancelDialog(form);
    EnterLockString(form, AccentedLockString);
    ClickSelectButton(form);

    // No output name was ever set, so nothing stands before the fixed text and the line begins
    // with its blank.
    QCOMPARE(form.Label1.Caption(), QStringLiteral(" Program Halted. File erased "));
    QVERIFY(!Shown(form.Label14));
    QCOMPARE(form.Edit4.text(), QString());
    VerifyEndedWindow(form);
    QVERIFY(form.JobFlags().Halted);
    // Hidden entries are counted as well, since a temporary file may have a name that starts with
    // a dot.
    QVERIFY(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void LockJobTest::StopDuringTheFirstBlock_WritesItThenErasesTheOutput() {
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("data.zip"));
    const QString output = input + QStringLiteral(".CFY");
    // Ten blocks leave nine still to do after the first one, so a job that ignored Stop would end
    // with a progress of 9 instead of 0.
    WriteBytes(input, SampleBytes(10 * Block));
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    // Queued before the job runs, so that the first block's event handling clicks Stop.
    AnswerDialogWith(form, input, [&form] {
        QTimer::singleShot(0, &form, [&form] {
            QVERIFY(Shown(form.Button1));
            QTest::mouseClick(&form.Button1, Qt::LeftButton);
            // Stop must hide its button within the click itself, while the job is still inside its
            // event handling.
            QVERIFY(!Shown(form.Button1));
        });
    });
    EnterLockString(form, AccentedLockString);
    ClickSelectButton(form);

    QVERIFY(form.JobFlags().Halted);
    QCOMPARE(form.Gauge1.Progress(), 0);
    QCOMPARE(form.Label1.Caption(), output + QStringLiteral(" Program Halted. File erased "));
    VerifyEndedWindow(form);
    QVERIFY(!QFileInfo::exists(output));
    QVERIFY(ReadBytes(input) == SampleBytes(10 * Block));
}

void LockJobTest::CloseDuringAJob_RunsItToItsEnd_ThenEndsHaltedWithoutItsOutput_data() {
    QTest::addColumn<bool>("closeBox");
    // The status group covers Exit while a job runs, so the mouse cannot reach the button. The
    // keyboard still can, and this row uses the space key.
    QTest::newRow("Exit pressed from the keyboard") << false;
    QTest::newRow("close box") << true;
}

void LockJobTest::CloseDuringAJob_RunsItToItsEnd_ThenEndsHaltedWithoutItsOutput() {
    QFETCH(bool, closeBox);
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("data.zip"));
    const QString output = input + QStringLiteral(".CFY");
    // The 7 extra bytes make an eleventh, partly filled block. Its zero-based number is 10, which
    // is the progress expected once the job has run to its end.
    WriteBytes(input, SampleBytes(10 * Block + 7));
    const std::vector<std::uint8_t> earlier{1, 2, 3};
    WriteBytes(output, earlier);
    TProgram program;
    TForm1& form = program.Form1;
    AnswerDialogWith(form, input, [&] {
        QTimer::singleShot(0, &form, [&] {
            if (closeBox) {
                form.close();
            } else {
                QTest::keyClick(&form.Button2, Qt::Key_Space);
            }
            // Closing marks the application as terminated at once, yet the job below it on the
            // call stack goes on, and the final line is not written before the job ends.
            QVERIFY(program.Application.Terminated());
            QCOMPARE(form.Label1.Caption(), QString());
            // The job is not told to stop.
            QVERIFY(form.JobFlags().Running);
        });
    });
    EnterLockString(form, AccentedLockString);
    // The click is queued so that the job starts from within Run(). That lets the test see Run()
    // return 0 after a close that came in the middle of the job.
    QTimer::singleShot(0, &form, [&form] { ClickSelectButton(form); });

    QCOMPARE(program.Application.Run(), 0);

    QCOMPARE(form.Label1.Caption(), output + QStringLiteral(" Program Halted. File erased "));
    QCOMPARE(form.Gauge1.Progress(), 10);
    QVERIFY(form.JobFlags().Halted);
    QVERIFY(!form.JobFlags().Running);
    // The new output is thrown away; the file that stood under its name is kept as it was.
    QVERIFY(ReadBytes(output) == earlier);
    QVERIFY(ReadBytes(input) == SampleBytes(10 * Block + 7));
}

void LockJobTest::MissingFile_ShowsTheErrorBox_AndLeavesTheWindowAsTheFailureLeftIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unlock");
    QTest::newRow("lock") << "missing.zip" << false;
    QTest::newRow("unlock") << "missing.zip.CFY" << true;
}

void LockJobTest::MissingFile_ShowsTheErrorBox_AndLeavesTheWindowAsTheFailureLeftIt() {
    QFETCH(QString, name);
    QFETCH(bool, unlock);
    QTemporaryDir folder;
    const QString missing = folder.filePath(name);
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    QStringList boxes;
    // The presenter takes the place of showing the box: it collects the text, and the test goes on
    // without a user.
    program.Application.SetMessagePresenter([&](QMessageBox& box) { boxes << box.text(); });
    AnswerDialogWith(form, missing);
    EnterLockString(form, AccentedLockString);
    ClickSelectButton(form);

    QCOMPARE(boxes, QStringList{QStringLiteral("File not found.")});
    // A failure does not tidy up the window. Stop and the gauge stay in view, in contrast to the
    // state that VerifyEndedWindow describes.
    QVERIFY(Shown(form.Button1));
    QVERIFY(Shown(form.Gauge1));
    QCOMPARE(form.Gauge1.Progress(), 0);
    // The failure comes before the gauge gets its range and colour. A completed job would have set
    // the number of blocks and blue or red, but here it still has 100 and black.
    QCOMPARE(form.Gauge1.MaxValue(), 100);
    QCOMPARE(form.Gauge1.ForeColor(), qRgb(0, 0, 0));
    QVERIFY(!Shown(form.Label14));
    // The padlock already follows the mode, so the mode is chosen from the file's name before the
    // missing file is noticed.
    QCOMPARE(Shown(form.Image1), !unlock);
    QCOMPARE(form.Label12.Caption(), missing);
    QCOMPARE(form.Label13.Caption(), QString());
    QVERIFY(Shown(form.GroupBox1));
    QCOMPARE(form.BorderStyle(), bsSingle);
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!Shown(form.Edit3));
    QVERIFY(!form.Timer2.Enabled());
}

void LockJobTest::Failure_ThenStop_ShowsTheFinalLine_AndExitEndsTheProgram_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("outputNamed");
    // The dialog opens a folder typed into it instead of returning it.
    QTest::newRow("a folder as the first argument") << "folder" << false;
    QTest::newRow("a file that does not exist") << "missing" << false;
    QTest::newRow("a mistyped lock string for a ZIP archive") << "zip" << true;
    QTest::newRow("a write failing after Stop was used") << "stoppedWrite" << true;
}

// After the error box, the Stop button leads on to the final line, and Exit, which the status
// group covered, can be clicked.
void LockJobTest::Failure_ThenStop_ShowsTheFinalLine_AndExitEndsTheProgram() {
    QFETCH(QString, failure);
    QFETCH(bool, outputNamed);
    QTemporaryDir folder;
    QString chosen = folder.path();
    if (failure == u"missing") {
        chosen = folder.filePath(QStringLiteral("missing.zip"));
    } else if (failure == u"zip") {
        chosen = folder.filePath(QStringLiteral("data.zip.CFY"));
        const std::vector<std::uint8_t> archive = MakeArchive(
            "ordinary", folder.filePath(QStringLiteral("archive.zip")).toStdString(), "unused");
        // The bag is locked with another string than the one typed below, so unlocking gives bytes
        // that fail the ZIP check.
        WriteBytes(chosen, ExpectedBag(archive, "mistyped"));
    } else if (failure == u"stoppedWrite") {
        chosen = folder.filePath(QStringLiteral("data.zip"));
        WriteBytes(chosen, SampleBytes(10 * Block));
    }
    // Taken after the input files are written, so that the later comparison shows just what the
    // job left behind, such as a partial output.
    const QStringList filesBefore = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    // The first block's write fails, after a Stop during that block's event handling.
    TFailingWriteLayer fileLayer(failure == u"stoppedWrite" ? 0 : -1);
    std::vector<std::string> arguments{"cofferly"};
    if (failure == u"folder") {
        arguments.push_back(chosen.toStdString());
    }
    // fileLayer is declared before program and is therefore destroyed after it, so the program can
    // use the layer until its own end.
    TProgram program(arguments, fileLayer);
    TForm1& form = program.Form1;
    form.show();
    QStringList boxes;
    program.Application.SetMessagePresenter([&](QMessageBox& box) { boxes << box.text(); });
    AnswerDialogWith(form, chosen, [&] {
        if (failure == u"stoppedWrite") {
            QTimer::singleShot(0, &form, [&form] { form.Button1.click(); });
        }
    });
    EnterLockString(form, AccentedLockString);
    ClickSelectButton(form);

    QCOMPARE(boxes.size(), 1);
    QVERIFY(Shown(form.Button1));
    QVERIFY(Shown(form.GroupBox1));
    // The status group still covers Exit after the error, so a user has to press Stop before the
    // mouse can reach it.
    QVERIFY(form.childAt(form.Button2.geometry().center()) != &form.Button2);
    QCOMPARE(form.Label1.Caption(), QString());
    // Rows without an output name expect Label13 to be empty. The others take the name from the
    // label, because the final line below must begin with it.
    const QString output = outputNamed ? form.Label13.Caption() : QString();
    QCOMPARE(form.Label13.Caption(), output);

    // No job is running any more at this point, so the click on Stop has to write the final line
    // and clear the window by itself.
    QTest::mouseClick(&form.Button1, Qt::LeftButton);

    QCOMPARE(form.Label1.Caption(), output + QStringLiteral(" Program Halted. File erased "));
    QVERIFY(Shown(form.Label1));
    QVERIFY(!Shown(form.GroupBox1));
    QVERIFY(!Shown(form.Button1));
    QVERIFY(!Shown(form.Gauge1));
    QVERIFY(!form.JobFlags().Running);
    QVERIFY(form.JobFlags().Halted);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), filesBefore);
    // mouseClick on a widget reaches it even when another control covers it, so the test first
    // makes sure that Exit is uppermost at its centre.
    QCOMPARE(form.childAt(form.Button2.geometry().center()), &form.Button2);
    QVERIFY(form.Button2.isVisibleTo(&form));
    QTest::mouseClick(&form.Button2, Qt::LeftButton);
    QVERIFY(program.Application.Terminated());
    QCOMPARE(boxes.size(), 1);
}

void LockJobTest::UnlockedZipArchive_IsCheckedBeforeItIsPutInPlace_data() {
    QTest::addColumn<QString>("lockedWith");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("right lock string") << AccentedLockString << true;
    // It differs from the typed string in the case of its last letter alone, which is enough to
    // give a wrong key.
    QTest::newRow("mistyped lock string") << QStringLiteral("Sé€creT") << false;
}

// The window hands the job its ZIP check: a mistyped lock string is caught before anything is put
// in place, and the right one gives the archive back without the fill behind its end. Asked
// whether to keep the refused file, No leaves the old file under its name; a file the output
// replaces goes to the Trash.
void LockJobTest::UnlockedZipArchive_IsCheckedBeforeItIsPutInPlace() {
    QFETCH(QString, lockedWith);
    QFETCH(bool, accepted);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("data.zip"));
    const QString bag = output + QStringLiteral(".CFY");
    // The archive is built under the output's name, but the test keeps its bytes in memory. The
    // file itself is replaced below by 100 other bytes that play the old file.
    const std::vector<std::uint8_t> archive =
        MakeArchive("ordinary", output.toStdString(), "unused");
    // The literal is split because c is a hexadecimal digit: written in one piece, \x80 would take
    // it in and no longer stand for one byte.
    const std::string lockedBytes = lockedWith == AccentedLockString ? AccentedLockBytes
                                                                     : std::string("S\xE9\x80"
                                                                                   "creT");
    WriteBytes(bag, ExpectedBag(archive, lockedBytes));
    const std::vector<std::uint8_t> old = SampleBytes(100);
    WriteBytes(output, old);
    TProgram program({"cofferly", bag.toStdString()});
    TForm1& form = program.Form1;
    form.show();
    QStringList boxes;
    program.Application.SetMessagePresenter([&](QMessageBox& box) { boxes << box.text(); });
    EnterLockString(form, AccentedLockString);
    ClickSelectButton(form);

    if (accepted) {
        QCOMPARE(boxes, QStringList());
        QCOMPARE(form.Label1.Caption(), OutcomeLine(output, "UN-Locked!"));
        QVERIFY(ReadBytes(output) == archive);
        // The old file must be moved to the Trash with its bytes intact, and the Trash must hold
        // an information file for it as well.
        QVERIFY(ReadBytes(program.DataHome.TrashFile(QStringLiteral("data.zip"))) == old);
        QVERIFY(QFile::exists(program.DataHome.TrashInfo(QStringLiteral("data.zip"))));
    } else {
        // The presenter presses no button in the question, and the outcome expected is the one for
        // No.
        QCOMPARE(boxes, QStringList{QStringLiteral("Not a valid ZIP archive: the lock string may "
                                                   "be wrong. Keep the file as it comes out?")});
        QCOMPARE(form.Label1.Caption(), QString());
        QVERIFY(Shown(form.Button1));
        QVERIFY(ReadBytes(output) == old);
        // Exactly the old file and the bag remain, so the refused output has left no temporary
        // file, hidden or not.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral("data.zip"), QStringLiteral("data.zip.CFY")}));
    }
}

void LockJobTest::CloseOutsideAJob_TouchesNoFile_data() {
    QTest::addColumn<QString>("ending");
    // Running is true from the form's creation, so in this row the form is closed with that flag
    // set although no job has begun.
    QTest::newRow("no job") << "none";
    QTest::newRow("completed job") << "completed";
    QTest::newRow("stopped job, a new file of its name") << "stopped";
    QTest::newRow("creating the output failed on another file's name") << "createFailed";
}

void LockJobTest::CloseOutsideAJob_TouchesNoFile() {
    QFETCH(QString, ending);
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("data.zip"));
    const QString output = input + QStringLiteral(".CFY");
    WriteBytes(input, SampleBytes(3 * Block));
    TProgram program;
    TForm1& form = program.Form1;
    form.show();
    QStringList boxes;
    program.Application.SetMessagePresenter([&](QMessageBox& box) { boxes << box.text(); });
    AnswerDialogWith(form, input, [&] {
        if (ending == QLatin1String("stopped")) {
            QTimer::singleShot(0, &form, [&form] { form.Button1.click(); });
        }
    });
    if (ending == QLatin1String("none")) {
        // Without a job nothing would create this file, so the test puts one there to see that
        // closing leaves it alone.
        WriteBytes(output, {1, 2, 3});
    } else {
        if (ending == QLatin1String("createFailed")) {
            // Another name of the input itself: the job refuses to cut it.
            std::filesystem::create_hard_link(input.toStdString(), output.toStdString());
        }
        EnterLockString(form, AccentedLockString);
        ClickSelectButton(form);
    }
    // The stopped job has erased its own output. A new file then takes the same name, and closing
    // must not erase it as though it were still the job's.
    if (ending == QLatin1String("stopped")) {
        QVERIFY(!QFileInfo::exists(output));
        WriteBytes(output, {1, 2, 3});
    }
    QCOMPARE(boxes.size(), ending == QLatin1String("createFailed") ? 1 : 0);
    QVERIFY(QFileInfo::exists(output));
    const std::vector<std::uint8_t> before = ReadBytes(output);
    // Closing outside a job must leave Halted as it was, whichever value the ending gave it, so it
    // is compared with itself and not with a constant.
    const bool haltedBefore = form.JobFlags().Halted;

    form.close();

    QVERIFY(program.Application.Terminated());
    QVERIFY(QFileInfo::exists(output));
    QVERIFY(ReadBytes(output) == before);
    QCOMPARE(form.JobFlags().Halted, haltedBefore);
}

// Supplies main() with an application object. The .moc file is included below because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(LockJobTest)
#include "LockJobTest.moc"
