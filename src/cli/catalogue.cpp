/*
 * Leads from a path on the command line to an open table, and words the reason when there is none.
 * The path is first turned into a DOS path, then the engine opens the table, either read-only
 * through TCatalogueReader or locked for writing through OpenCatalogueToWrite. The engine's open
 * calls return nothing here: whether TableFile is open tells success, and the global DbfResult
 * tells the cause, so FailedOpenError belongs directly after the failed open.
 */
#include "cli/catalogue.h"

#include "cli/output.h"
#include "entry/catalogschema.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/lockfile.h"
#include "dos/paths.h"

int ExistingFileDosPath(const std::string& hostPath, std::string& dosPath) {
  // A host path that is not there, names no regular file (a FIFO, a device,
  // /dev/stdin on a pipe: none of them is listed on a drive), or lies off
  // every drive, has no DOS path.
  if (dos::DosPathOfHost(hostPath, dosPath) != dos::dosOk) {
    // Existence is asked first, so that a missing file is reported as not found rather than as
    // something that is no regular file.
    if (!dos::HostPathExists(hostPath)) return dos::dosFileNotFound;
    return dos::HostPathIsRegularFile(hostPath) ? CliOffDrives : CliNotRegular;
  }
  if (dos::IsDirectory(dosPath)) return CliNotRegular;
  if (dosPath.find('.') == std::string::npos) dosPath += '.';
  return dos::dosOk;
}

int FileDosPath(const std::string& hostPath, std::string& dosPath, bool& exists) {
  const int existing = ExistingFileDosPath(hostPath, dosPath);
  exists = existing == dos::dosOk;
  // The other errors go on to the directory, since a file still to be made has no DOS path of its
  // own yet.
  if (exists || existing == CliNotRegular) return existing;
  const size_t slash = hostPath.find_last_of('/');
  // The slash stays with the directory, so "/new.dbf" gives "/" and not an empty path; "new.dbf"
  // alone gives ".".
  const std::string dir = slash == std::string::npos ? "." : hostPath.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  std::string dosName;
  // A path ending in a slash, such as "out/", names a directory and leaves no file name to make.
  if (name.empty()) return CliNotRegular;
  if (!dos::TryCp437FromUtf8(name, dosName)) return dos::dosFileNotFound;
  if (dos::DosPathOfHost(dir, dosPath) != dos::dosOk)
    return dos::HostPathExists(dir) ? CliOffDrives : int{dos::dosPathNotFound};
  // A drive's root already ends in a backslash, as in "C:\"; other directories need one before the
  // name.
  if (dosPath.back() != '\\') dosPath += '\\';
  dosPath += dosName;
  return dos::dosOk;
}

TCatalogueReader::~TCatalogueReader() { DbfClose(table_); }

int TCatalogueReader::Open(const std::string& hostPath) {
  if (int error = ExistingFileDosPath(hostPath, dosPath_)) return error;
  DbfOpenReadOnly(table_, dosPath_);
  return table_.TableFile.IsOpen() ? int{dos::dosOk} : FailedOpenError();
}

bool TCatalogueReader::OpenOrSay(const std::string& hostPath, std::string_view command, TCliOutput& err) {
  const int error = Open(hostPath);
  if (error != dos::dosOk) SayError(err, command, OpenFailure(hostPath, error));
  return error == dos::dosOk;
}

std::vector<std::string> OpenCatalogueToWrite(TDbfTable& table, const std::string& dosPath,
                                              const std::string& given) {
  DbfOpen(table, dosPath);
  if (!table.TableFile.IsOpen()) return {OpenFailure(given, FailedOpenError())};
  std::vector<std::string> refusal;
  if (const std::string_view missing = FirstMissingCatalogField(table); !missing.empty()) {
    refusal = {"cannot use " + given + ": not a catalogue (no field " + std::string(missing) + ")"};
  } else if (table.TableFile.IsReadOnly()) {
    refusal = CannotLines("cannot write", given, dosPath, dos::dosAccessDenied);
  } else {
    DbfLock(table);
    // DbfResult goes into the message before DbfClose below, so the reason given is that of the
    // failed lock.
    if (DbfResult != dbfOk) refusal = CannotLines("cannot write", given, dosPath, DbfResult);
  }
  // The one place that closes after a refusal, so a new check above has just to fill refusal and
  // the caller gets no half-usable table.
  if (!refusal.empty()) DbfClose(table);
  return refusal;
}

std::vector<std::string> CannotLines(std::string_view what, const std::string& given, const std::string& dosPath,
                                     int error) {
  std::vector<std::string> lines{std::string(what) + " " + given + ": " + ErrorText(error)};
  if (error != dos::dosLockViolation) return lines;
  const std::string host = dos::LockFileHostOf(dosPath);
  if (!host.empty()) lines.push_back("the other program runs on host " + host);
  return lines;
}

// Positive results are passed on as DOS error codes; anything else becomes dosInvalidFormat, so a
// failed open cannot come back as 0, which callers take for success.
int FailedOpenError() { return DbfResult > 0 ? int{DbfResult} : int{dos::dosInvalidFormat}; }

std::string OpenFailure(const std::string& given, int code) {
  // The header could not be read in full: the file is shorter than one.
  const std::string reason =
      code == dos::dosDiskReadError ? "not a table file (shorter than its header)" : ErrorText(code);
  return "cannot open " + given + ": " + reason;
}
