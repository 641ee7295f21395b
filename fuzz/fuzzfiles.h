// The input of a fuzz target as a file: one file of this process in the
// working directory (a scratch directory when run by the fuzz script), known
// by its host path and its DOS path, and removed when the process ends.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "dos/blockfile.h"
#include "dos/paths.h"

namespace fuzzfiles {

struct TWorkFile {
  std::string hostPath, dosPath;
};

// The work file, named prefix, the process id and extension, made on the
// first call; nullptr when it cannot be made.
inline const TWorkFile* WorkFile(const char* prefix, const char* extension) {
  static TWorkFile file;
  static const bool ready = [prefix, extension] {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return false;
    file.hostPath = std::string(cwd) + "/" + prefix + std::to_string(getpid() % 10000000) + extension;
    dos::TBlockFile created;
    if (created.CreateHost(file.hostPath) != 0 || dos::DosPathOfHost(file.hostPath, file.dosPath) != 0)
      return false;
    atexit([] { unlink(file.hostPath.c_str()); });
    return true;
  }();
  return ready ? &file : nullptr;
}

// The work file with the input as its whole content; aborts when either
// cannot be had.
inline const TWorkFile& WorkFileWith(const char* prefix, const char* extension, const uint8_t* data,
                                     size_t size) {
  const TWorkFile* work = WorkFile(prefix, extension);
  if (!work) abort();
  dos::TBlockFile file;
  if (file.CreateHost(work->hostPath) != 0 || file.WriteAt(0, data, size) != 0) abort();
  return *work;
}

}  // namespace fuzzfiles
