// The configuration file from outside: arbitrary bytes as GRDEX.INI.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/config.h"
#include "dos/blockfile.h"
#include "dos/curdir.h"
#include "dos/paths.h"
#include "fuzzcheck.h"

namespace {

std::string workDir;

void RemoveWorkDirectory() {
  unlink((workDir + "/" + ConfigurationFileName).c_str());
  rmdir(workDir.c_str());
}

// The fuzzer works in a directory of its own (under TMPDIR, which the fuzz
// script points into its scratch directory), so the file is a bare name.
bool EnterWorkDirectory() {
  static const bool entered = [] {
    const char* tmp = getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fzXXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    workDir = pattern;
    atexit(RemoveWorkDirectory);
    std::string dosDir;
    return dos::DosPathOfHost(workDir, dosDir) == 0 && dos::ChDir(dosDir) == 0;
  }();
  return entered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!EnterWorkDirectory()) abort();
  {
    dos::TBlockFile file;
    if (file.CreateHost(ConfigurationFileName) != 0 || file.WriteAt(0, data, size) != 0) abort();
  }
  std::string viewer = "old", editor = "old";
  Check(ReadToolPaths(ConfigurationFileName, viewer, editor) == 0);
  // Each path is one line: at most 255 bytes, no line end, no Ctrl-Z.
  for (const std::string& path : {viewer, editor}) {
    Check(path.size() <= 255);
    Check(path.find_first_of("\r\n\x1A") == std::string::npos);
  }
  return 0;
}
