// The command line: which command the user asked for and with what. The
// parsing is a plain function over the arguments (UTF-8 as the shell gives
// them), so tests and the fuzz target call it directly.
#pragma once
#include <optional>
#include <string>
#include <vector>

enum class TCliCommand {
  FullScreen,  // no arguments: the full-screen program
  Help,
  Version,
  Find,
  Csv,
  Stats,
  Scan,
  Extend,
  Dups,
  Invalid,  // Error says why
};

struct TCliArgs {
  TCliCommand Command = TCliCommand::FullScreen;
  std::string CommandName;  // "find", "csv", ...; empty for the others
  // For Invalid: what is wrong, and the usage line of the command it is
  // wrong for (empty when no command was recognised).
  std::string Error;
  std::string Usage;

  // find: TEXT and the filters; scan: the box and remark to store.
  std::string Text;
  std::optional<std::string> Volume, Box, Type, Remark;
  // find: the beginning of TAKEN and a piece of CAMERA.
  std::optional<std::string> Taken, Camera;
  // The catalogues as given: find's and dups' one or more, the single one of
  // the others.
  std::vector<std::string> Catalogues;
  // csv: the output file; none means standard output.
  std::optional<std::string> OutputFile;
  // scan: DRIVE:[\DIR] as given, and its switches.
  std::string Medium;
  bool NoSubdirs = false;
  bool NewOnly = false;
  bool Refresh = false;  // no --new-only, --box or --remark beside it
  // stats: a line per TYPE value after the classic lines.
  bool Types = false;
};

// Options may stand anywhere among the operands, as "--box B" or
// "--box=B"; "--" ends them, so a TEXT may begin with "-". "--help" (or
// "-h") anywhere asks for the usage text; "--version" stands alone.
TCliArgs ParseArguments(const std::vector<std::string>& args);

// Whether text is DRIVE:[\DIR]: a letter and a colon, then any directory.
bool IsMediumArgument(const std::string& text);
