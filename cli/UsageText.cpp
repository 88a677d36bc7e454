/*
 * Builds the help and version texts. UsageText joins three pieces in order: the fixed main text,
 * the StopText picked at compile time for the platform, and what LeftOutText finds in the format
 * registry when called. The options, limits and exit statuses are spelled out here as plain words
 * and not taken from the code that applies them, so a change to one of those has to be made here
 * by hand as well.
 */
#include "UsageText.h"

#include "checks/FormatRegistry.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace cofferly {
namespace {

// How a stop is asked for, what the program then ends with, and how a script gives the lock
// string, on the system it runs on.
#ifdef _WIN32
constexpr const char* StopText =
    R"(Ctrl-C (or Ctrl-Break, or closing the console) stops the FILE at work,
throws its output away and leaves the rest undone.

Exit status: 0 all done, 1 a FILE failed, 2 wrong usage or lock string,
3 (--test only) no bag refused but one not judged;
130 stopped by Ctrl-C (149 by Ctrl-Break), as a POSIX shell shows it.

Example for scripts, the lock string kept in a file of its own:
  type lock-string.txt | cofferly-cli --lock-string-fd 0 data.zip
)";
#else
// A raw string is printed as it stands, with each line break and leading space. The text therefore
// starts right after the opening parenthesis, to follow the main text without a blank line, and
// ends in a line break, on which LeftOutText builds. Both platform branches must define StopText
// under the same name, so a change to the shared exit statuses belongs in both.
constexpr const char* StopText =
    R"(Ctrl-C (or SIGTERM, SIGHUP) stops the FILE at work, throws its output away and
leaves the rest undone; the program then ends by that signal.

Exit status: 0 all done, 1 a FILE failed, 2 wrong usage or lock string,
3 (--test only) no bag refused but one not judged;
stopped by a signal: as that signal (a shell shows 130 for Ctrl-C).

Example for scripts, the lock string kept in a file of its own:
  cofferly-cli --lock-string-fd 3 data.zip 3< lock-string.txt
)";
#endif

// The contents this build cannot decode, for lack of their library.
std::string LeftOutText() {
    // Views copy no characters, so the names in the registry must stay alive until they are joined
    // below.
    std::vector<std::string_view> missing;
    // Several registry entries can carry the same Kind, so a name is added only if it is not there
    // yet. The names keep the order in which the registry first gives them.
    for (const TFormatKind& kind : FormatKinds())
        if (kind.Undecoded && std::find(missing.begin(), missing.end(), kind.Kind) == missing.end())
            missing.push_back(kind.Kind);
    // With nothing left out the help simply ends after StopText. Going on would print a sentence
    // with no names in it.
    if (missing.empty())
        return {};
    std::string names;
    // The separator goes in front of each name. For gzip, xz and zstd, i = 0 adds none, i = 1 adds
    // a comma and i = 2, the last, adds " or ", giving "gzip, xz or zstd". The test for i == 0 has
    // to come first, or a single name, which is also the last, would begin with " or ".
    for (std::size_t i = 0; i < missing.size(); ++i)
        names.append(i == 0 ? "" : i + 1 == missing.size() ? " or " : ", ").append(missing[i]);
    // The first line break leaves a blank line after StopText, which already ends its own line.
    // The list of names varies in length, so the line is broken right after it and the fixed words
    // follow on lines of their own.
    return "\nThis build cannot decode " + names +
           " contents:\nsuch files are checked by their structure alone, and --verify does not\n"
           "compare their check values.\n";
}

} // namespace

std::string UsageText() {
    // The first piece is made a std::string because two character pointers cannot be joined with
    // +; StopText and LeftOutText are then appended to it. The option descriptions are lined up
    // with spaces in the raw string, so a new option has to keep to the same column. The 4096-byte
    // block is a literal here too, and does not follow BlockSize.
    return std::string(R"(Usage: cofferly-cli [OPTION]... FILE...
Lock or unlock each FILE with one lock string, as the Cofferly window does.
Locking hides a file's content from casual eyes; it is not encryption, and
anyone who knows part of a file can work out the lock string.

A FILE whose name ends in .CFY (in any letter case) is unlocked into the same
name without those four characters; any other FILE is locked into FILE.CFY.
An existing output is not overwritten unless --force is given; FILE itself is
never changed. An output is written under a temporary name and appears under
its own name only when it is complete and on disk. A folder is left alone,
and a FILE to unlock must be a bag file: a whole number of 4096-byte blocks.
A FILE whose output already exists, a folder and a missing FILE are reported
before the lock string is asked for, and it is not asked at all when no FILE
is left to do.
A FILE of - is standard input, locked or unlocked to standard output.

The lock string (at least 5 characters, of which the first 256 count; case
matters) is asked on the terminal with echo off, twice when a FILE is to be
locked. Its characters must exist in Windows-1252, the Western code page
(letters with accents, the euro sign and the like); others are refused.
No option and no environment variable carries the lock string itself: every
argument that is not an option is a FILE.

Options:
  -c, --stdout            write the output to standard output, keep FILE
  -e, --lock              lock every FILE, whatever its name
  -d, --unlock            unlock every FILE, whatever its name
  -f, --force             replace an existing output
  -o, --output-dir=DIR    write each output into DIR under its usual name
      --lock-string-fd=N  read the lock string from open descriptor N instead
                          of the terminal: its first line, without the line
                          end, at most 64 KiB (0 is standard input)
  -q, --quiet             print nothing for a FILE that was done
  -v, --verbose           tell on standard error, for each FILE, the mode,
                          input, output, size and time taken
      --progress          show progress on standard error
      --no-progress       show no progress (default: shown when standard
                          error is a terminal)
      --no-zip-check      do not check that a FILE unlocked as a ZIP archive
                          is one
      --no-check          keep an unlocked FILE whose structure shows a wrong
                          lock string, with a warning, cut where the fill
                          starts, instead of failing it; the others are still
                          cut where they end
      --whole-blocks      check and cut no unlocked FILE: each comes out whole
                          blocks long, as it was locked
      --verify-zip        when checking, also compare every entry of the
                          archive with its CRC
      --verify            when checking, also decode what can be decoded (ZIP
                          entries, gzip, xz, zstd, bzip2) and compare its
                          check values
  -t, --test              try the lock string on each bag FILE and write
                          nothing: tell as what kind its content comes out and
                          how sure that is; exit 0 if every bag came out as a
                          kind the checks read, 1 if one was refused or could
                          not be read, else 3 if one was of a kind the checks
                          do not read (not judged)
  -h, --help              show this help and exit
  -V, --version           show the version and exit; with -v, also the kinds
                          of file that come back exactly and are checked
      --                  every argument after this is a FILE

Standard input needs --lock or --unlock, as it has no name to decide by;
with --stdout a FILE's name decides as usual. Data is never written to a
terminal.

A FILE unlocked as a kind the checks read (text; ZIP archives and their
family, such as .docx, .odt, .epub and .jar; images, PDF, fonts, programs and
libraries, compressed files, archives and the others that -V -v lists), known
by its content or else by its name, is cut where the original ended, byte for
byte the file that was locked; text, where its last line ends. An empty file
comes back empty. One whose structure shows that the lock string is wrong
fails and nothing is written, unless --no-check keeps it. On standard output
gzip, xz, zstd and bzip2 streams are followed as they pass, and text ends as
in a file. Other files, and text whose last line has no line end, keep the
whole last block, with the lock string in the clear after their end.

Every FILE is tried: one that fails is reported and the rest are still done.
)") + StopText +
           LeftOutText();
}

// COFFERLY_VERSION has to be a macro for a quoted string, since neighbouring literals are joined
// at compile time; a bare number would not compile. The result is a literal that lasts as long as
// the program, so the caller has nothing to free.
const char* VersionText() {
    return "cofferly-cli " COFFERLY_VERSION "\n";
}

} // namespace cofferly
