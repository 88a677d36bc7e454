/*
 * Supplies the wording of the help window as a list of separate lines, which TForm2 puts into its
 * memo on construction.
 */
#include "ui/HelpText.h"

namespace cofferly {

// Builds a new list on each call. One element is one line of the window: adjacent literals inside
// a single QStringLiteral are joined by the compiler, so a break in the source there is not a
// break in the text, while an empty QString() gives the blank line between sections. Indentation
// is made of spaces within the literals.
QStringList HelpLines() {
    // Some sentences run on over several elements, such as the one about the mistyped "Green Apple
    // 8", which takes three, so a line inserted between them would split the sentence. Adding or
    // removing an element also changes the line count stated in the header. The last line is put
    // together at run time, because QStringLiteral accepts only a literal and PublisherSite is a
    // named constant; fromLatin1 requires that constant to stay within Latin-1.
    return {
        QStringLiteral("Cofferly "),
        QStringLiteral("To be used primarily with file extensions: ZIP RAR"),
        QStringLiteral("Setup"),
        QStringLiteral("No installation needed. Put Cofferly.exe on your desktop or in a folder "
                       "of your choice."),
        QStringLiteral("If you put it in a folder, create a shortcut to it and leave the shortcut "
                       "on your desktop."),
        QString(),
        QStringLiteral("Using the program"),
        QStringLiteral("It can be used in two different ways."),
        QString(),
        QStringLiteral("Easiest: "),
        QStringLiteral("         Find the file you want to lock or unlock in the file explorer."),
        QStringLiteral("         Drag it and drop it on the Cofferly Icon."),
        QStringLiteral("         Enter the Lock String"),
        QStringLiteral("         GO."),
        QString(),
        QStringLiteral("Alternate:"),
        QStringLiteral("          Start the Cofferly program."),
        QStringLiteral("          Enter your Lock String."),
        QStringLiteral("          Browse for the file in a normal Windows open file dialog."),
        QStringLiteral("          GO."),
        QString(),
        QStringLiteral("So it boils down to this: if you are already in the file explorer, drag "
                       "and drop the file and save yourself typing its path."),
        QStringLiteral("The Program will always Unlock .CFY files.  The Program will always Lock "
                       "any other extension."),
        QStringLiteral("The program works with almost any file type: EXE, DOC, AVI, MP3 and "
                       "more. "),
        QStringLiteral("But a ZIP file locked with \"Green Apple 7\" and unlocked with the "
                       "mistyped \"Green Apple 8\" comes out corrupt, "),
        QStringLiteral("and your zip tool will report the corruption. An EXE treated the same "
                       "way would have every tenth "),
        QStringLiteral("piece of its code changed into something random, which you do not want."),
        QString(),
        QStringLiteral("File Associations:"),
        QStringLiteral("Instead of dragging a CFY file onto the program to unlock it, you can "
                       "double-click it."),
        QStringLiteral("Windows asks which program to open it with: browse for Cofferly.exe."),
        QStringLiteral("Check the Use this always box."),
        QStringLiteral("Done."),
        QStringLiteral("From then on a double click on a CFY file opens it."),
        QString(),
        QStringLiteral("Be safe.  "),
        QStringLiteral("Put the file or files you want to lock into a zip compressed folder or a "
                       "Zip file."),
        QStringLiteral("Then put the ZIP file in a Cofferly-Bag."),
        QString(),
        QStringLiteral("Latest versions available at the publishers site: ") +
            QString::fromLatin1(PublisherSite),
    };
}

} // namespace cofferly
