/*
 * Unlocks a Word document through the program's window and checks the question box, the label and
 * the files that remain. Each data row gives the lock string to type, the question expected and
 * the answer to it. The bag is written first, then the presenter is set to catch boxes, and only
 * then is the button clicked. What must hold afterwards depends on whether a question was due and
 * whether it was answered with Yes.
 */
#include "LockRun.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace cofferly;
using namespace cofferly::test;

// The window hands its job the ZIP check for every name of the ZIP family, not only .zip; a
// refusal asks whether to keep the file all the same.
class ZipFamilyJobTest : public QObject {
    Q_OBJECT

private slots:
    void WordDocument_IsCheckedAndComesBackByteForByte_data();
    void WordDocument_IsCheckedAndComesBackByteForByte();
};

void ZipFamilyJobTest::WordDocument_IsCheckedAndComesBackByteForByte_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("keep");
    const QString question = QStringLiteral("Not a valid Word document (ZIP): the lock string may "
                                            "be wrong. Keep the file as it comes out?");
    // An empty question stands for a run in which no box may appear; keep then plays no part.
    QTest::newRow("right lock string") << AccentedLockString << QString() << false;
    QTest::newRow("mistyped, not kept") << QStringLiteral("Sé€creT") << question << false;
    QTest::newRow("mistyped, kept") << QStringLiteral("Sé€creT") << question << true;
}

void ZipFamilyJobTest::WordDocument_IsCheckedAndComesBackByteForByte() {
    QFETCH(QString, typed);
    QFETCH(QString, question);
    QFETCH(bool, keep);
    QTemporaryDir folder;
    // The upper-case extension makes the test depend on the family name being matched whatever its
    // case.
    const QString output = folder.filePath(QStringLiteral("Report.DOCX"));
    const QString bag = output + QStringLiteral(".CFY");
    const std::vector<std::uint8_t> document =
        MakeArchive("ordinary", output.toStdString(), "unused");
    // The document must be gone before the unlock, or the checks on the output could find this
    // copy instead.
    QVERIFY(QFile::remove(output));
    // The bag comes from the test's own formula, so only unlocking is put to the test, not
    // locking.
    WriteBytes(bag, ExpectedBag(document, AccentedLockBytes));
    TProgram program({"cofferly", bag.toStdString()});
    TForm1& form = program.Form1;
    form.show();
    QStringList boxes;
    // With keep false no button is clicked, and the last branch expects that to count as a refusal
    // to keep the file.
    program.Application.SetMessagePresenter([&](QMessageBox& box) {
        boxes << box.text();
        if (keep) {
            box.button(QMessageBox::Yes)->click();
        }
    });
    EnterLockString(form, typed);
    ClickSelectButton(form);

    const QString unlocked = output + QStringLiteral(" Has been created and is now UN-Locked!");
    if (question.isEmpty()) {
        QCOMPARE(boxes, QStringList());
        QCOMPARE(form.Label1.Caption(), unlocked);
        QVERIFY(ReadBytes(output) == document);
    } else if (keep) {
        QCOMPARE(boxes, QStringList{question});
        QCOMPARE(form.Label1.Caption(), unlocked);
        // The wrong lock string garbles the content, so only the length is compared; it must still
        // be the document's.
        QCOMPARE(QFileInfo(output).size(), qint64(document.size()));
    } else {
        QCOMPARE(boxes, QStringList{question});
        QCOMPARE(form.Label1.Caption(), QString());
        QVERIFY(form.Button1.isVisible());
        // Hidden files are listed too, so a leftover partial output would fail the row.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Report.DOCX.CFY")});
    }
}

QTEST_MAIN(ZipFamilyJobTest)
#include "ZipFamilyJobTest.moc"
