#include "UsageText.h"

namespace cofferly {

const char* UsageText() {
    return R"(Usage: cofferly-cli [OPTION]... FILE...
Lock or unlock each FILE with one lock string, as the Cofferly window does.

A FILE whose name ends in .CFY (in any letter case) is unlocked into the same
name without those four characters; any other FILE is locked into FILE.CFY.
An existing output file is overwritten; FILE itself is never changed.

The lock string (at least 5 characters, of which the first 256 count; case
matters) is asked on the terminal with echo off, twice when a FILE is to be
locked. Its characters must exist in Windows-1252, the Western code page
(letters with accents, the euro sign and the like); others are refused.
No option and no environment variable carries the lock string itself: every
argument that is not an option is a FILE.

Options:
      --lock-string-fd N  read the lock string from open descriptor N instead
                          of the terminal: its first line, without the line
                          end (0 is standard input)
  -q, --quiet             print nothing for a FILE that was done
  -h, --help              show this help and exit
  -V, --version           show the version and exit
      --                  every argument after this is a FILE

Every FILE is tried: one that fails is reported and the rest are still done.
Ctrl-C stops the FILE at work, erases its output and leaves the rest undone.

Exit status: 0 all done, 1 a FILE failed, 2 wrong usage or lock string,
130 stopped.

Example for scripts, the lock string kept in a file of its own:
  cofferly-cli --lock-string-fd 3 data.zip 3< lock-string.txt
)";
}

const char* VersionText() {
    return "cofferly-cli " COFFERLY_VERSION "\n";
}

} // namespace cofferly
