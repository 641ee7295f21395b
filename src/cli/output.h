// Where the commands write: standard output and standard error, or strings
// in tests. Text written is UTF-8; messages go to the error stream as
// "grafidex COMMAND: ..." lines.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

class TCliOutput {
 public:
  virtual ~TCliOutput() = default;
  // False when this write or one before it failed: a command then stops
  // writing (and reading for more to write).
  virtual bool Write(std::string_view utf8) = 0;
  // Whether what is written shows on a terminal.
  virtual bool IsTerminal() const = 0;
  // Whether every write so far went through.
  virtual bool Good() const = 0;
};

// One of the process's standard streams.
class TStandardOutput : public TCliOutput {
 public:
  explicit TStandardOutput(std::FILE* stream, bool terminal) : stream_(stream), terminal_(terminal) {}
  bool Write(std::string_view utf8) override;
  bool IsTerminal() const override { return terminal_; }
  // Flushes first, so a failure of the last buffered bytes counts too.
  bool Good() const override;

 private:
  std::FILE* stream_;
  bool terminal_;
};

// Everything written kept in a string (tests, the fuzz target).
class TStringOutput : public TCliOutput {
 public:
  explicit TStringOutput(bool terminal = false) : terminal_(terminal) {}
  bool Write(std::string_view utf8) override {
    text.append(utf8);
    return true;
  }
  bool IsTerminal() const override { return terminal_; }
  bool Good() const override { return true; }
  std::string text;

 private:
  bool terminal_;
};

struct TCliStreams {
  TCliOutput& out;
  TCliOutput& err;
};

// Outside text (an argument, a path as given) as it may be shown on the
// error stream: see dos::PrintableText, with the locale's character set.
std::string Shown(std::string_view text);

// "grafidex COMMAND: text" and a line end on the error stream; text is made
// safe to show as a whole (Shown), so it may quote arguments as given.
void SayError(TCliOutput& err, std::string_view command, std::string_view text);

// Codes of the command line's own, beside the DOS layer's: a path that
// names no regular file (a directory, a FIFO, a device) where a file is
// wanted, and one that lies on no drive.
inline constexpr int CliNotRegular = -100;
inline constexpr int CliOffDrives = -101;

// status, or 2 after "cannot write standard output" when a write to io.out
// failed.
int CheckedOutput(TCliStreams& io, std::string_view command, int status);

// The English name of an error code of the DOS layer ("no such file").
std::string ErrorText(int code);
