/*
 * Feeds whole command lines to FirstArgumentOf and compares the piece after the program with the
 * expected one. Qt Test calls the _data method first, then runs the test body once per row, and
 * QFETCH reads the row's columns by name. Together the rows fix the rule: blanks, tabs and control
 * characters separate pieces, quotes hold blanks inside a piece and are dropped, and code 0 ends
 * the line.
 */
#include "ui/kit/CommandLine.h"

#include <QTest>
#include <string>

using namespace cofferly;

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void FirstArgument_IsCutByTheCommandLineRule_data();
    void FirstArgument_IsCutByTheCommandLineRule();
};

// An empty firstArgument means that the line holds nothing after the program; an empty pair of
// quotes gives the same result.
void CommandLineTest::FirstArgument_IsCutByTheCommandLineRule_data() {
    QTest::addColumn<QByteArray>("commandLine");
    QTest::addColumn<QByteArray>("firstArgument");

    // 307 characters with the drive and the extension, so a fixed buffer of 256 would cut it; the
    // program path below has 416.
    const QByteArray longPath = "C:\\" + QByteArray(300, 'a') + ".zip";
    const QByteArray longProgram = "C:\\" + QByteArray(400, 'p') + "\\Cofferly.exe";

    QTest::newRow("program alone") << QByteArray("Cofferly.exe") << QByteArray();
    QTest::newRow("program and blanks") << QByteArray("Cofferly.exe   ") << QByteArray();
    QTest::newRow("program and tabs") << QByteArray("Cofferly.exe\t\t") << QByteArray();
    QTest::newRow("program and an empty pair of quotes")
        << QByteArray("Cofferly.exe \"\"") << QByteArray();
    QTest::newRow("empty line") << QByteArray() << QByteArray();
    QTest::newRow("plain path") << QByteArray("Cofferly.exe C:\\a.zip") << QByteArray("C:\\a.zip");
    QTest::newRow("quoted path with blanks")
        << QByteArray("\"C:\\My Tools\\Cofferly.exe\" \"C:\\My Files\\a b.zip\"")
        << QByteArray("C:\\My Files\\a b.zip");
    QTest::newRow("unquoted path with blanks is cut at its first blank")
        << QByteArray("Cofferly.exe C:\\My Files\\a.zip") << QByteArray("C:\\My");
    QTest::newRow("empty pair and blank before the path")
        << QByteArray("Cofferly.exe \"\" C:\\a.zip") << QByteArray("C:\\a.zip");
    QTest::newRow("empty pair right before the path")
        << QByteArray("Cofferly.exe \"\"C:\\a.zip") << QByteArray("C:\\a.zip");
    QTest::newRow("two paths: the first is used")
        << QByteArray("Cofferly.exe C:\\a.zip C:\\b.zip") << QByteArray("C:\\a.zip");
    QTest::newRow("quoted folder then unquoted rest make one piece")
        << QByteArray("Cofferly.exe \"C:\\My Files\"\\a.zip") << QByteArray("C:\\My Files\\a.zip");
    QTest::newRow("quote never closed runs to the end")
        << QByteArray("Cofferly.exe \"C:\\My Files\\a b.zip  ")
        << QByteArray("C:\\My Files\\a b.zip  ");
    // The program ends at the first blank, as C:\My, so the rest of its own path becomes the first
    // argument and C:\a.zip only the second.
    QTest::newRow("unquoted program path with a blank")
        << QByteArray("C:\\My Tools\\Cofferly.exe C:\\a.zip") << QByteArray("Tools\\Cofferly.exe");
    // The literals are split because a hex escape swallows the hex digits after it: \x1f directly
    // followed by the a of a.zip would be read as \x1fa.
    QTest::newRow("control characters separate") << QByteArray("Cofferly.exe\x01\x1f"
                                                               "a.zip\x02"
                                                               "b.zip")
                                                 << QByteArray("a.zip");
    // The length, 12 + 1 + 5 = 18, must be given: without it QByteArray would stop at the code 0
    // and a.zip would never reach the function.
    QTest::newRow("code 0 ends the line") << QByteArray("Cofferly.exe\0a.zip", 18) << QByteArray();
    QTest::newRow("code 0 ends a piece")
        << QByteArray("Cofferly.exe a\0b.zip", 20) << QByteArray("a");
    QTest::newRow("characters 128 to 255 are ordinary") << QByteArray("Cofferly.exe \xe9t\xe9\xa0"
                                                                      "a.zip")
                                                        << QByteArray("\xe9t\xe9\xa0"
                                                                      "a.zip");
    // The quote after the backslash opens a quoted stretch, so the blank between b and c stays in
    // the piece.
    QTest::newRow("no escapes: a backslash before a quote is kept, the quote is not")
        << QByteArray("Cofferly.exe a\\\"b c\"") << QByteArray("a\\b c");
    QTest::newRow("quote pair inside a piece is dropped")
        << QByteArray("Cofferly.exe a\"\"b") << QByteArray("ab");
    QTest::newRow("empty pair at the start of the line counts as nothing")
        << QByteArray("\"\" Cofferly.exe") << QByteArray();
    QTest::newRow("argument longer than 256 characters is taken whole")
        << QByteArray("Cofferly.exe " + longPath) << longPath;
    QTest::newRow("quoted argument longer than 256 characters is taken whole")
        << QByteArray("Cofferly.exe \"" + longPath + " b\"") << QByteArray(longPath + " b");
    QTest::newRow("program path longer than 256 characters")
        << QByteArray(longProgram + " a.zip") << QByteArray("a.zip");
}

void CommandLineTest::FirstArgument_IsCutByTheCommandLineRule() {
    QFETCH(QByteArray, commandLine);
    QFETCH(QByteArray, firstArgument);
    // Built with an explicit length so that codes 0 inside the row survive the conversion.
    const std::string line(commandLine.constData(), static_cast<std::size_t>(commandLine.size()));
    QCOMPARE(QByteArray::fromStdString(FirstArgumentOf(line)), firstArgument);
}

QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
