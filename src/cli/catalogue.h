// Catalogues named on the command line: Linux paths as the shell gives them
// (absolute or relative to the working directory), reached through the DOS
// layer like every file of the program, so they must lie on a drive of
// GRDEX_DRIVES (C: is / unless given otherwise).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "dbf/dbf.h"

// The DOS path of an existing host file. A name without any "." gets a
// closing "." (which DOS drops), so the engine looks for the file itself
// rather than for a ".dbf" beside it. 0, or an error code (CliNotRegular
// for a directory, a FIFO or a device, CliOffDrives for a file on no drive).
int ExistingFileDosPath(const std::string& hostPath, std::string& dosPath);

// The DOS path of a file that may not exist yet: the existing one's, or its
// directory's DOS path and the name as given (in CP437). 0, or an error code
// (dosPathNotFound when the directory is missing, CliOffDrives when it lies
// on no drive, CliNotRegular when the name stands for no regular file,
// dosFileNotFound for a name without a CP437 form). exists tells which.
int FileDosPath(const std::string& hostPath, std::string& dosPath, bool& exists);

// A table opened for reading only and without a lock (one that the full
// screen or a scan holds can be read all the same): it is never written, so
// its bytes and times stay; closed when the object goes.
class TCatalogueReader {
 public:
  TCatalogueReader() = default;
  ~TCatalogueReader();
  TCatalogueReader(const TCatalogueReader&) = delete;
  TCatalogueReader& operator=(const TCatalogueReader&) = delete;

  // 0, or an error code for OpenFailure.
  int Open(const std::string& hostPath);
  // Open, and when it fails "grafidex COMMAND: cannot open ..." on err.
  bool OpenOrSay(const std::string& hostPath, std::string_view command, TCliOutput& err);
  TDbfTable& Table() { return table_; }
  const std::string& DosPath() const { return dosPath_; }

 private:
  TDbfTable table_;
  std::string dosPath_;
};

// Opens the catalogue at dosPath (given as given) for writing and takes its
// lock: one program per catalogue, so one that another program holds (the
// full screen, a scan) is left as it is, and so is a table without the
// catalogue's fields (it would take records it cannot hold). Empty when it
// is open and locked; otherwise the lines that say why not (CannotLines),
// and the table is closed.
std::vector<std::string> OpenCatalogueToWrite(TDbfTable& table, const std::string& dosPath, const std::string& given);

// "WHAT X: reason" for a catalogue (given as given, at dosPath) that cannot
// be written or made; for one that a program on another host holds (its
// lock file says so), that host on a second line.
std::vector<std::string> CannotLines(std::string_view what, const std::string& given, const std::string& dosPath,
                                     int error);

// The error code of a DbfOpen that left the table closed (a refusal of the
// engine's own counts as a file that is no table).
int FailedOpenError();

// Why a catalogue given as given could not be opened: "cannot open X: ...".
std::string OpenFailure(const std::string& given, int code);
