/*
 * Drives TOpenDialog without a user: a presenter callback set on it receives the configured
 * QFileDialog, inspects or operates it, and returns the dialog result that Execute() turns into
 * true or false. The filter conversion through NameFiltersOf is checked on its own first, and the
 * dialog test then relies on it for its expected entries.
 */
#include "ui/kit/OpenDialog.h"

#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace cofferly;

namespace {

// Labels and patterns alternate between the bars. The three pairs make "All files" entry 3,
// counted from one, which is what FilterIndex = 3 selects below.
const QString MainFilter = QStringLiteral(
    "Zip files [ *.ZIP ]|*.ZIP|Cofferly Bag files [ *.CFY ]|*.CFY|All files [ *.* ]|*.*");

} // namespace

class OpenDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data before its namesake, to supply the rows, and does not
    // run it as a test.
    void FilterString_BecomesOneEntryPerLabelAndPattern_data();
    void FilterString_BecomesOneEntryPerLabelAndPattern();
    void Dialog_OpensConfigured_WithTheIndexedEntrySelected();
    void Dialog_IsCentredAcross_WithAThirdOfTheRemainingHeightAbove();
    void TypedNameOfAMissingFile_IsReturnedWhole();
    void Cancel_ReturnsFalse_AndKeepsThePreviousName();
};

void OpenDialogTest::FilterString_BecomesOneEntryPerLabelAndPattern_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("the main window's filter")
        << MainFilter
        << QStringList{"Zip files [ *.ZIP ] (*.ZIP)", "Cofferly Bag files [ *.CFY ] (*.CFY)",
                       "All files [ *.* ] (*.*)"};
    QTest::newRow("one entry") << "Text|*.txt" << QStringList{"Text (*.txt)"};
    // "Odd" has no pattern after it, so only the complete pair before it yields an entry.
    QTest::newRow("label without pattern is dropped")
        << "Text|*.txt|Odd" << QStringList{"Text (*.txt)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void OpenDialogTest::FilterString_BecomesOneEntryPerLabelAndPattern() {
    QFETCH(QString, filter);
    QFETCH(QStringList, entries);
    QCOMPARE(NameFiltersOf(filter), entries);
}

void OpenDialogTest::Dialog_OpensConfigured_WithTheIndexedEntrySelected() {
    QWidget owner;
    TOpenDialog openDialog(&owner, "OpenDialog1");
    openDialog.Filter = MainFilter;
    openDialog.FilterIndex = 3;
    bool presented = false;
    openDialog.SetPresenter([&](QFileDialog& dialog) {
        presented = true;
        // QCOMPARE and QVERIFY leave the enclosing function with a bare return on failure, which a
        // lambda returning int can't do. The inner void lambda takes that return, and the
        // presenter still hands back Rejected.
        [&] {
            QCOMPARE(dialog.nameFilters(), NameFiltersOf(MainFilter));
            // With HideNameFilterDetails, Qt shows the label without its bracketed pattern, so
            // "(*.*)" is absent here although nameFilters() still has it.
            QCOMPARE(dialog.selectedNameFilter(), QStringLiteral("All files [ *.* ]"));
            QVERIFY(dialog.testOption(QFileDialog::HideNameFilterDetails));
            QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
            QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
            QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(dialog.parentWidget(), &owner);
            // The dialog's own default title for opening, none of the program's.
            QCOMPARE(dialog.windowTitle(), QFileDialog().windowTitle());
            QVERIFY(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().isEmpty());
        }();
        return int(QDialog::Rejected);
    });
    QVERIFY(!openDialog.Execute());
    // Without this, the test would pass even if the presenter, and the checks within it, had not
    // run.
    QVERIFY(presented);
}

void OpenDialogTest::Dialog_IsCentredAcross_WithAThirdOfTheRemainingHeightAbove() {
    QWidget owner;
    TOpenDialog openDialog(&owner, "OpenDialog1");
    QRect placed;
    openDialog.SetPresenter([&](QFileDialog& dialog) {
        // The geometry is read inside the presenter, so the dialog must already be placed when the
        // presenter is called.
        placed = dialog.frameGeometry();
        return int(QDialog::Rejected);
    });
    openDialog.Execute();
    const QRect screen = owner.screen()->geometry();
    QVERIFY(placed.isValid());
    QCOMPARE(placed.left(), screen.left() + (screen.width() - placed.width()) / 2);
    QCOMPARE(placed.top(), screen.top() + (screen.height() - placed.height()) / 3);
}

void OpenDialogTest::TypedNameOfAMissingFile_IsReturnedWhole() {
    QTemporaryDir folder;
    const QString missing = folder.filePath(QStringLiteral("not there & never was.zip"));
    QWidget owner;
    TOpenDialog openDialog(&owner, "OpenDialog1");
    openDialog.Filter = MainFilter;
    openDialog.FilterIndex = 3;
    openDialog.SetPresenter([&](QFileDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(missing);
        // accept() is protected in QFileDialog, so it is invoked by name through the meta-object.
        // In AnyFile mode it accepts a name that doesn't exist.
        QMetaObject::invokeMethod(&dialog, "accept");
        return dialog.result();
    });
    QVERIFY(openDialog.Execute());
    QCOMPARE(openDialog.FileName, missing);
}

void OpenDialogTest::Cancel_ReturnsFalse_AndKeepsThePreviousName() {
    QWidget owner;
    TOpenDialog openDialog(&owner, "OpenDialog1");
    openDialog.SetPresenter([](QFileDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    QVERIFY(!openDialog.Execute());
    QCOMPARE(openDialog.FileName, QString());
}

QTEST_MAIN(OpenDialogTest)
#include "OpenDialogTest.moc"
