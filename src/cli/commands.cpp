/*
 * Composes the help text, checks the GRDEX_DRIVES setting and passes a parsed command line to the
 * function that carries it out. The help is two fixed texts with two environment entries between
 * them that are wrapped to the line width when it is asked for; the picture types in it come from
 * the picture table, so they follow that table by themselves. The drive check and the commands
 * report through the same kind of status, where 2 stands for an error, and the check writes its
 * own message before returning it.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cli/csv.h"
#include "cli/dups.h"
#include "cli/extend.h"
#include "cli/find.h"
#include "cli/scan.h"
#include "cli/stats.h"
#include "dos/drives.h"
#include "dos/textrules.h"
#include "pictures/picturetable.h"

namespace {

// Broken into lines by hand. The synopsis repeats the usage strings of the command table in
// args.cpp, so a new option or command has to be entered in both. The text ends inside the
// "Environment:" list, which TypesEntry, FieldsEntry and kUsageAfterTypes continue.
constexpr std::string_view kUsageBeforeTypes =
    "Usage: grafidex                      the full-screen program, in a terminal\n"
    "       grafidex find [--volume V] [--box B] [--type T] [--taken PREFIX]\n"
    "                     [--camera C] TEXT CATALOGUE...\n"
    "       grafidex csv CATALOGUE [FILE]\n"
    "       grafidex stats [--types] CATALOGUE\n"
    "       grafidex scan [--box B] [--remark R] [--no-subdirs]\n"
    "                     [--new-only | --refresh] DRIVE:[\\DIR] CATALOGUE\n"
    "       grafidex extend CATALOGUE\n"
    "       grafidex dups CATALOGUE...\n"
    "       grafidex --help | --version\n"
    "\n"
    "Catalogue of picture files on floppy disks and other media, in a full-screen\n"
    "text-mode interface. The commands work without one:\n"
    "\n"
    "  find   the entries whose NAME or host path contains TEXT (letter case\n"
    "         ignored, also of umlauts: ä finds Ä), one line each, the fields\n"
    "         separated by tabs: VOLUME, BOX, DIR and NAME, SIZE, TYPE, REMARK,\n"
    "         the host path (empty in a classic catalogue), the catalogue;\n"
    "         --volume, --box and --type keep those whose field is V, B or T,\n"
    "         --taken those taken at a time beginning with PREFIX (2026-06),\n"
    "         --camera those whose CAMERA contains C (case ignored); TEXT ''\n"
    "         finds every entry\n"
    "  csv    the entries as CSV (RFC 4180, UTF-8, a header row of the field\n"
    "         names) to FILE or standard output, for spreadsheets; the extra\n"
    "         fields of an extended catalogue follow, its host paths decoded\n"
    "  stats  files and kilobytes per picture type (the file's BYTES where set);\n"
    "         --types adds files and bytes per TYPE value as stored\n"
    "  scan   reads the pictures of a drive (from DIR on, and below it unless\n"
    "         --no-subdirs) into the catalogue as F9 and taking all over would,\n"
    "         each with the drive's volume label and the given box and remark;\n"
    "         makes a missing catalogue with the fields of GRDEX_FIELDS (a table\n"
    "         without its nine fields is refused); --new-only leaves out the\n"
    "         files the catalogue holds (same VOLUME, DIR, NAME and SIZE; in an\n"
    "         extended catalogue same VOLUME, HOSTPATH and BYTES, or VOLUME, DIR\n"
    "         and NAME where HOSTPATH is empty), counting them as skipped; into\n"
    "         an extended catalogue a scan tells how many of the added pictures\n"
    "         the catalogue already held elsewhere (same BYTES and PRINT at\n"
    "         another place); --refresh adds nothing but fills the extra fields\n"
    "         of an extended catalogue's entries of the medium from their files\n"
    "         (same VOLUME and HOSTPATH, or VOLUME, DIR and NAME), the entries'\n"
    "         own values kept\n"
    "  extend makes a classic catalogue an extended one in place, in one atomic\n"
    "         step: every record kept in its place, deleted ones too, the new\n"
    "         fields after the table's own (kept as they are), filled from\n"
    "         the nine (BYTES from SIZE, WIDTH and HEIGHT from RES, BITS from\n"
    "         COLORS), 0 or empty where they say nothing\n"
    "  dups   the entries of the catalogues that hold the same picture (same\n"
    "         BYTES and PRINT), in groups separated by a blank line, one line\n"
    "         each, the fields separated by tabs: VOLUME, BOX, the host path\n"
    "         (DIR and NAME where there is none), BYTES, TAKEN, the catalogue;\n"
    "         entries without PRINT take no part (counted on standard error)\n"
    "\n"
    "CATALOGUE (a regular file) and FILE are Linux paths; DRIVE is a letter of\n"
    "GRDEX_DRIVES. The commands write UTF-8, stop at the first write that fails,\n"
    "and exit with 0 when done or found, 1 when nothing was found, 2 on an error.\n"
    "\n"
    "Environment:\n"
    "  GRDEX_DRIVES   DOS drive letters and the host directories they stand for,\n"
    "                 L=DIR pairs separated by ';', e.g. A=/media/anna/*;D=/mnt/cdrom\n"
    "                 (each letter once; a DIR ending in /* is a slot for removable\n"
    "                 media; C is / unless given; default A=/media/$USER/* when\n"
    "                 that exists; a link on a drive is followed only to a place\n"
    "                 under that drive's root)\n";

// Goes on with the environment list, so its descriptions start in the same column 17 that
// EnvironmentEntry indents to.
constexpr std::string_view kUsageAfterTypes =
    "  GRDEX_PRINTER  the printer: a file or device path written with CP437 bytes,\n"
    "                 or |command given UTF-8 text (default |lp)\n"
    "  COMSPEC        the command interpreter for the shell, viewer and editor\n"
    "                 (else SHELL, else /bin/sh)\n"
    "  ESCDELAY       milliseconds to wait after Esc for the rest of a key\n"
    "                 sequence (default 25)\n"
    "\n"
    "Keys, files, commands and how drives map onto Linux: the manual page\n"
    "grafidex(1).\n";

// An entry of the environment's list: the name in a column of 15 after two
// blanks, the text in words wrapped below it to lines of at most 80.
std::string EnvironmentEntry(std::string_view name, std::string_view text) {
  constexpr size_t kIndent = 17, kWidth = 80;
  std::string entry = "  " + std::string(name);
  // Pads the name to the text column: "  GRDEX_TYPES" is 13 long and gets 4 blanks. A name of more
  // than 15 characters would be cut off here, and one of exactly 15 would touch the text.
  entry.resize(kIndent, ' ');
  // Offset in entry at which the current line begins; entry.size() - lineStart is that line's
  // length so far, counted in bytes.
  size_t lineStart = 0;
  bool first = true;
  for (size_t i = 0; i < text.size();) {
    // After the last word find gives npos, which min turns into the end of the text.
    const size_t end = std::min(text.find(' ', i), text.size());
    const std::string_view word = text.substr(i, end - i);
    // The 1 is the blank before the word: on a line of 74 a word of 5 makes 80 and stays, one of 6
    // makes 81 and moves down. The test of first lets a word longer than the 63 columns left stand
    // on a line of its own, running over, instead of leaving an indented empty line above it.
    if (!first && entry.size() - lineStart + 1 + word.size() > kWidth) {
      entry += '\n';
      lineStart = entry.size();
      entry.append(kIndent, ' ');
      // The indent already separates the next word from the margin, so it must not get a further
      // blank.
      first = true;
    }
    if (!first) entry += ' ';
    entry += word;
    first = false;
    // Steps over the blank. After the last word this is one past the size, which ends the loop.
    i = end + 1;
  }
  return entry + '\n';
}

// As host files are mostly named: ".jpeg" for the table's ".JPEG".
std::string LowerCase(std::string_view extension) {
  std::string lower(extension);
  for (char& c : lower) c = dos::LowerAsciiChar(c);
  return lower;
}

// GRDEX_TYPES: the picture table's words, the classic ones the default, and
// the host extensions of the others.
std::string TypesEntry() {
  std::string classic, photo, extensions;
  for (const TPictureType& t : kPictureTypes) {
    // A reference, so the two lines below extend whichever list the type belongs to; the table's
    // order is kept within each list.
    std::string& words = t.Classic() ? classic : photo;
    if (!words.empty()) words += ' ';
    words += t.word;
    // Classic types add no extensions, as the entry speaks of host extensions for the photo types
    // alone.
    if (t.Classic()) continue;
    if (!extensions.empty()) extensions += ", ";
    extensions += LowerCase(t.extensions);
  }
  return EnvironmentEntry("GRDEX_TYPES",
                          "the picture types a disk scan collects, separated by blanks or "
                          "commas: " + classic + " (the default), " + photo +
                              " (these by the host file's extension: " + extensions + ")");
}

// Unlike the types, the field names are written out here, so a change to the fields of an extended
// catalogue has to be repeated in this text.
std::string FieldsEntry() {
  return EnvironmentEntry("GRDEX_FIELDS",
                          "the fields of new catalogues (Neue Datenbank, scan making one): "
                          "classic (the default) the nine, extended the nine and after them "
                          "HOSTPATH BYTES WIDTH HEIGHT BITS MODIFIED TAKEN CAMERA ORIENT PRINT; "
                          "where HOSTPATH is set, the viewer, the editor and the copy take the "
                          "file it names below the drive's root");
}

}  // namespace

// Joins the parts without separators, which works because each of them ends with its own line
// feed.
std::string CliUsage() {
  return std::string(kUsageBeforeTypes) + TypesEntry() + FieldsEntry() +
         std::string(kUsageAfterTypes);
}

// The value is null when the variable is not set, and goes to both checks like that. Readability
// comes first, so the search for a repeated letter is reached just with a setting whose pairs
// could be read. One problem is reported at a time.
int CheckDrivesSetting(TCliOutput& err) {
  const char* value = std::getenv("GRDEX_DRIVES");
  if (const std::optional<std::string> bad = dos::UnreadableDrivePair(value)) {
    // No command name is passed, since the setting is checked apart from any command.
    SayError(err, {},
             "GRDEX_DRIVES: cannot read \"" + *bad +
                 "\" (L=DIR pairs separated by ';', DIR an absolute directory, "
                 "e.g. A=/media/anna/*;D=/mnt/cdrom)");
    return 2;
  }
  if (const std::optional<char> twice = dos::DriveLetterGivenTwice(value)) {
    // The std::string around the literal is needed: a plain literal plus a char would move the
    // pointer instead of appending the letter.
    SayError(err, {},
             std::string("GRDEX_DRIVES: drive letter ") + *twice +
                 " given twice (one L=DIR pair per letter, e.g. A=/media/anna/*;D=/mnt/cdrom)");
    return 2;
  }
  return 0;
}

// The runner's status is returned unchanged. Of the settings, types and kind go to scan alone; the
// other commands work from args and the streams.
int RunCliCommand(const TCliArgs& args, const TPictureTypes& types, TCatalogKind kind,
                  TCliStreams& io) {
  switch (args.Command) {
    case TCliCommand::Find: return RunFind(args, io);
    case TCliCommand::Csv: return RunCsv(args, io);
    case TCliCommand::Stats: return RunStats(args, io);
    case TCliCommand::Scan: return RunScan(args, types, kind, io);
    case TCliCommand::Extend: return RunExtend(args, io);
    case TCliCommand::Dups: return RunDups(args, io);
    // FullScreen, Help, Version and Invalid have no runner here and give 2 without a message, so
    // the caller has to deal with them before calling this.
    default: return 2;
  }
}
