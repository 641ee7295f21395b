/*
 * Carries the commands' text to a stdio stream and turns failures into messages and exit statuses.
 * SayError passes its message through Shown before writing it. CheckedOutput belongs after a
 * command's last write: its call to Good flushes the buffer, and a failure there replaces the
 * status with 2.
 */
#include "cli/output.h"

#include <cstring>

#include "dos/console.h"
#include "dos/errors.h"

bool TStandardOutput::Write(std::string_view utf8) {
  // A failed write leaves the stream's error flag set, also for a write whose
  // bytes only went into the buffer.
  return std::fwrite(utf8.data(), 1, utf8.size(), stream_) == utf8.size() && !std::ferror(stream_);
}

bool TStandardOutput::Good() const { return std::fflush(stream_) == 0 && !std::ferror(stream_); }

std::string Shown(std::string_view text) {
  // Asked once, at the first call, and kept for the process: a locale set later changes nothing
  // here.
  static const bool utf8 = dos::LocaleIsUtf8();
  return dos::PrintableText(text, utf8);
}

void SayError(TCliOutput& err, std::string_view command, std::string_view text) {
  std::string line = "grafidex";
  if (!command.empty()) {
    line += ' ';
    line += command;
  }
  line += ": ";
  line += Shown(text);
  // Added after Shown, so the line's own end is not taken for part of the text.
  line += '\n';
  err.Write(line);
}

int CheckedOutput(TCliStreams& io, std::string_view command, int status) {
  if (io.out.Good()) return status;
  SayError(io.err, command, "cannot write standard output");
  return 2;
}

std::string ErrorText(int code) {
  switch (code) {
    case dos::dosFileNotFound: return "no such file";
    case dos::dosPathNotFound: return "no such directory or drive";
    case dos::dosTooManyOpenFiles: return "too many open files";
    case dos::dosAccessDenied: return "access denied";
    case dos::dosInvalidHandle: return "file not open";
    case dos::dosNotEnoughMemory: return "not enough memory";
    case dos::dosInvalidFormat: return "not a table file (its header cannot be read)";
    case dos::dosDriveNotReady: return "drive not ready";
    case dos::dosLockViolation: return "in use by another program";
    case dos::dosNoMoreFiles: return "no more files";
    case dos::dosDiskReadError: return "read error";
    case dos::dosDiskWriteError: return "write error (disk full?)";
    case CliNotRegular: return "not a regular file";
    case CliOffDrives: return "not on any drive of GRDEX_DRIVES";
    // A positive code left over goes to strerror; zero or an unlisted negative one is printed as a
    // number, so -7 gives "error -7".
    default: break;
  }
  // Codes without a DOS counterpart are the host's errno.
  return code > 0 ? std::strerror(code) : "error " + std::to_string(code);
}
