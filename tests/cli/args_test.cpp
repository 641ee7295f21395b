// The command line's parsing, as a table: what each argument list asks for,
// and the message for each one that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/args.h"

namespace {

// An option that was given becomes " name=value", one that was not becomes an empty string. The
// test is for presence, not content, so "--box=" still shows up as " box=" and a row can tell an
// empty value from a missing option.
std::string Optional(const char* name, const std::optional<std::string>& value) {
  return value ? std::string(" ") + name + "=" + *value : std::string();
}

// The parse in one line: command, operands, options.
std::string Describe(const TCliArgs& a) {
  // These four return at once, so operands do not show: "find foto --help K.DBF" is described as
  // plain "help". An invalid parse shows name, error and usage. For an unknown command the rows
  // expect the name and the usage to be empty, hence the odd-looking "invalid : unknown command
  // "foto" | ".
  switch (a.Command) {
    case TCliCommand::FullScreen: return "full-screen";
    case TCliCommand::Help: return "help";
    case TCliCommand::Version: return "version";
    case TCliCommand::Invalid: return "invalid " + a.CommandName + ": " + a.Error + " | " + a.Usage;
    default: break;
  }
  // From here on the pieces come in a fixed order, not the typed one. "--volume FOTOS1 --box=12
  // foto K.DBF --type gif89a" therefore reads "find [foto] K.DBF volume=FOTOS1 box=12
  // type=gif89a".
  std::string text = a.CommandName;
  // The brackets keep an empty search text visible, as in "find [] K.DBF box=".
  if (a.Command == TCliCommand::Find) text += " [" + a.Text + "]";
  if (a.Command == TCliCommand::Scan) text += " " + a.Medium;
  for (const std::string& c : a.Catalogues) text += " " + c;
  // The " > " tells the second operand of csv, a file to write, from a second catalogue as dups
  // takes it.
  if (a.OutputFile) text += " > " + *a.OutputFile;
  text += Optional("volume", a.Volume) + Optional("box", a.Box) + Optional("type", a.Type) +
          Optional("remark", a.Remark) + Optional("taken", a.Taken) + Optional("camera", a.Camera);
  // Flags add a bare word when set, whatever the command is, so a flag that turns up where it was
  // not typed also fails the row.
  if (a.Types) text += " types";
  if (a.NoSubdirs) text += " no-subdirs";
  if (a.NewOnly) text += " new-only";
  if (a.Refresh) text += " refresh";
  return text;
}

// Spelled out here instead of being taken from the parser, so a changed usage text fails the rows
// until this copy is changed too.
constexpr const char* kFindUsage =
    "grafidex find [--volume V] [--box B] [--type T] [--taken PREFIX] [--camera C] TEXT CATALOGUE...";
constexpr const char* kScanUsage =
    "grafidex scan [--box B] [--remark R] [--no-subdirs] [--new-only | --refresh] DRIVE:[\\DIR] CATALOGUE";
// One message covers all three conflicts with --refresh, in whichever order the options are typed.
// It ends in " | " because the rows append kScanUsage; they wrap it in std::string first, since
// two character pointers cannot be added.
constexpr const char* kRefreshAlone =
    "invalid scan: option \"--refresh\" goes with neither --new-only, --box nor --remark | ";

// The arguments stand without the program's name, so the empty list is a start with no arguments.
// The second member is the exact text Describe must give.
struct TCase {
  std::vector<std::string> args;
  std::string parsed;
};

// The valid rows also fix the general rules: a value follows "=" or is the next argument, options
// may stand before, between or after the operands, "--" turns what follows into operands, and a
// lone "-" is an operand. An option given twice is an error, even in two spellings. A new option
// needs a piece in Describe as well, or its rows cannot see it.
const TCase kCases[] = {
    {{}, "full-screen"},
    {{"--help"}, "help"},
    {{"-h"}, "help"},
    {{"--version"}, "version"},
    {{"find", "foto", "--help", "K.DBF"}, "help"},
    {{"find", "foto", "A.DBF", "B.DBF"}, "find [foto] A.DBF B.DBF"},
    {{"find", "--volume", "FOTOS1", "--box=12", "foto", "K.DBF", "--type", "gif89a"},
     "find [foto] K.DBF volume=FOTOS1 box=12 type=gif89a"},
    {{"find", "--box=", "", "K.DBF"}, "find [] K.DBF box="},
    {{"find", "--taken", "2026-06", "--camera=pixel 8", "", "K.DBF"}, "find [] K.DBF taken=2026-06 camera=pixel 8"},
    {{"find", "--", "--box", "K.DBF"}, "find [--box] K.DBF"},
    {{"find", "-", "K.DBF"}, "find [-] K.DBF"},
    {{"csv", "K.DBF"}, "csv K.DBF"},
    {{"csv", "K.DBF", "k.csv"}, "csv K.DBF > k.csv"},
    {{"stats", "K.DBF"}, "stats K.DBF"},
    {{"stats", "K.DBF", "--types"}, "stats K.DBF types"},
    {{"dups", "A.DBF"}, "dups A.DBF"},
    {{"dups", "A.DBF", "B.DBF", "C.DBF"}, "dups A.DBF B.DBF C.DBF"},
    {{"dups"}, "invalid dups: missing operands | grafidex dups CATALOGUE..."},
    {{"dups", "--types", "A.DBF"}, "invalid dups: unknown option \"--types\" | grafidex dups CATALOGUE..."},
    {{"stats", "--types=all", "K.DBF"},
     "invalid stats: option \"--types\" takes no value | grafidex stats [--types] CATALOGUE"},
    {{"extend", "K.DBF"}, "extend K.DBF"},
    {{"extend", "--", "-K.DBF"}, "extend -K.DBF"},
    {{"scan", "a:", "K.DBF"}, "scan a: K.DBF"},
    {{"scan", "--new-only", "--box", "12", "--remark=Urlaub am Meer", "--no-subdirs", "A:\\FOTOS",
      "K.DBF"},
     "scan A:\\FOTOS K.DBF box=12 remark=Urlaub am Meer no-subdirs new-only"},
    {{"scan", "A:FOTOS", "K.DBF"}, "scan A:FOTOS K.DBF"},
    {{"scan", "--refresh", "A:", "--no-subdirs", "K.DBF"}, "scan A: K.DBF no-subdirs refresh"},
    // What is wrong.
    {{"foto"}, "invalid : unknown command \"foto\" | "},
    {{"--colour"}, "invalid : unknown argument \"--colour\" | "},
    {{"find"}, std::string("invalid find: missing operands | ") + kFindUsage},
    {{"find", "foto"}, std::string("invalid find: missing operands | ") + kFindUsage},
    {{"find", "--remark", "x", "foto", "K.DBF"},
     std::string("invalid find: unknown option \"--remark\" | ") + kFindUsage},
    {{"find", "foto", "K.DBF", "--box"},
     std::string("invalid find: option \"--box\" needs a value | ") + kFindUsage},
    {{"find", "--box", "1", "--box=2", "foto", "K.DBF"},
     std::string("invalid find: option \"--box\" given twice | ") + kFindUsage},
    {{"csv"}, "invalid csv: missing operands | grafidex csv CATALOGUE [FILE]"},
    {{"csv", "K.DBF", "a", "b"}, "invalid csv: too many operands | grafidex csv CATALOGUE [FILE]"},
    {{"stats", "A.DBF", "B.DBF"}, "invalid stats: too many operands | grafidex stats [--types] CATALOGUE"},
    {{"stats", "--new-only", "K.DBF"},
     "invalid stats: unknown option \"--new-only\" | grafidex stats [--types] CATALOGUE"},
    {{"extend"}, "invalid extend: missing operands | grafidex extend CATALOGUE"},
    {{"extend", "A.DBF", "B.DBF"}, "invalid extend: too many operands | grafidex extend CATALOGUE"},
    {{"extend", "--box", "1", "K.DBF"}, "invalid extend: unknown option \"--box\" | grafidex extend CATALOGUE"},
    {{"scan", "K.DBF", "A:"}, std::string("invalid scan: \"K.DBF\" is no drive, such as A: or A:\\FOTOS | ") +
                                  kScanUsage},
    {{"scan", "1:", "K.DBF"}, std::string("invalid scan: \"1:\" is no drive, such as A: or A:\\FOTOS | ") +
                                  kScanUsage},
    {{"scan", "--new-only=yes", "A:", "K.DBF"},
     std::string("invalid scan: option \"--new-only\" takes no value | ") + kScanUsage},
    {{"scan", "A:", "K.DBF", "L.DBF"}, std::string("invalid scan: too many operands | ") + kScanUsage},
    {{"scan", "--refresh", "--new-only", "A:", "K.DBF"}, std::string(kRefreshAlone) + kScanUsage},
    {{"scan", "--refresh", "--box=3", "A:", "K.DBF"}, std::string(kRefreshAlone) + kScanUsage},
    {{"scan", "--remark", "R", "--refresh", "A:", "K.DBF"}, std::string(kRefreshAlone) + kScanUsage},
};

TEST(CliArgs, EachArgumentListAsksForWhatItSays) {
  for (const TCase& c : kCases) {
    // The quotes make empty arguments and those with blanks recognisable in a failure, as in
    // 'find' '--box=' '' 'K.DBF'.
    std::string joined;
    for (const std::string& a : c.args) joined += "'" + a + "' ";
    EXPECT_EQ(Describe(ParseArguments(c.args)), c.parsed) << joined;
  }
}

// Only the first two characters decide; a directory may follow with or without a backslash, as in
// "c:bilder".
TEST(CliArgs, AMediumIsALetterAndAColon) {
  for (const char* yes : {"A:", "a:", "Z:\\", "C:\\BILDER", "c:bilder"})
    EXPECT_TRUE(IsMediumArgument(yes)) << yes;
  // "ä:" fails although it looks like a letter and a colon: only a drive letter from A to Z in
  // either case will do, and in UTF-8 the "ä" takes two bytes.
  for (const char* no : {"", "A", ":", "1:", "AB:", "ä:", "/media/stick"})
    EXPECT_FALSE(IsMediumArgument(no)) << no;
}

}  // namespace
