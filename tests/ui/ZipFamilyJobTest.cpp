#include "LockRun.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

using namespace cofferly;
using namespace cofferly::test;

// The window hands its job the ZIP check for every name of the ZIP family, not only .zip.
class ZipFamilyJobTest : public QObject {
    Q_OBJECT

private slots:
    void WordDocument_IsCheckedAndComesBackByteForByte_data();
    void WordDocument_IsCheckedAndComesBackByteForByte();
};

void ZipFamilyJobTest::WordDocument_IsCheckedAndComesBackByteForByte_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("right lock string") << AccentedLockString << QString();
    QTest::newRow("mistyped lock string")
        << QStringLiteral("Sé€creT")
        << QStringLiteral("Not a valid Word document (ZIP): the lock string may be wrong.");
}

void ZipFamilyJobTest::WordDocument_IsCheckedAndComesBackByteForByte() {
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("Report.DOCX"));
    const QString bag = output + QStringLiteral(".CFY");
    const std::vector<std::uint8_t> document =
        MakeArchive("ordinary", output.toStdString(), "unused");
    QVERIFY(QFile::remove(output));
    WriteBytes(bag, ExpectedBag(document, AccentedLockBytes));
    TProgram program({"cofferly", bag.toStdString()});
    TForm1& form = program.Form1;
    form.show();
    QStringList boxes;
    program.Application.SetMessagePresenter([&](QMessageBox& box) { boxes << box.text(); });
    EnterLockString(form, typed);
    ClickSelectButton(form);

    if (refusal.isEmpty()) {
        QCOMPARE(boxes, QStringList());
        QCOMPARE(form.Label1.Caption(),
                 output + QStringLiteral(" Has been created and is now UN-Locked!"));
        QVERIFY(ReadBytes(output) == document);
    } else {
        QCOMPARE(boxes, QStringList{refusal});
        QCOMPARE(form.Label1.Caption(), QString());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("Report.DOCX.CFY")});
    }
}

QTEST_MAIN(ZipFamilyJobTest)
#include "ZipFamilyJobTest.moc"
