/*
 * Tells the two informational options from a file name and holds the texts printed for them. main
 * acts on the result of StartOptionOf before it looks for a display or builds the Qt application.
 * The texts are string literals, so the returned pointers stay valid for the whole run and are not
 * to be freed.
 */
#include "app/UsageText.h"

namespace cofferly {

// The match is exact: "-V" gives soVersion, while "-v" and the empty string that main passes when
// there is no argument both give soNone.
TStartOption StartOptionOf(std::string_view firstArgument) {
    if (firstArgument == "--help" || firstArgument == "-h") {
        return soHelp;
    }
    if (firstArgument == "--version" || firstArgument == "-V") {
        return soVersion;
    }
    return soNone;
}

const char* UsageText() {
    return R"(Usage: cofferly [FILE]
  or:  cofferly OPTION
Lock a file into a Cofferly bag file, or unlock a bag file, in a window.

Type the lock string into the window (at least 5 characters, of which the
first 256 count; case matters), then choose the file in the open-file dialog,
or press the button that processes FILE when FILE is given.
A FILE whose name ends in .CFY (in any letter case) is unlocked into the same
name without those four characters; any other FILE is locked into FILE.CFY.
FILE itself is never changed. Only the first argument is used.

Options, taken only as the first argument and only written exactly so; any
other first argument is FILE (write ./--help for a file of that name):
  -h, --help     show this help and exit
  -V, --version  show the version and exit

Neither option needs a display.

Exit status: 0 once the window has been closed, or after --help or --version;
1 when there is no display to open the window on.

Without a window, for scripts: cofferly-cli (see cofferly-cli --help).
)";
}

const char* VersionText() {
    // Adjacent literals are joined at compile time, so COFFERLY_VERSION has to expand to a string
    // literal.
    return "cofferly " COFFERLY_VERSION "\n";
}

} // namespace cofferly
