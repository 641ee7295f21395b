// The picture commands on arbitrary entry values: the place of the picture,
// the host path a viewer gets for it and the interpreter's command line. The
// picture must reach the shell as exactly one word that stands for its host
// path, and a copy's destination must stay in the target directory.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/drives.h"
#include "dos/hostpath.h"
#include "external/command.h"
#include "external/copy.h"
#include "external/picture.h"

namespace {

// One word of POSIX shell text made only of '...' parts and \' between
// them, decoded; false for anything else (a blank, $, `, an open quote).
bool DecodeSingleQuoted(const std::string& text, std::string& word) {
  word.clear();
  size_t i = 0;
  if (text.empty()) return false;
  while (i < text.size()) {
    if (text[i] == '\'') {
      const size_t close = text.find('\'', i + 1);
      if (close == std::string::npos) return false;
      word += text.substr(i + 1, close - i - 1);
      i = close + 1;
    } else if (text.compare(i, 2, "\\'") == 0) {
      word += '\'';
      i += 2;
    } else {
      return false;
    }
  }
  return true;
}

std::vector<std::string> Fields(const uint8_t* data, size_t size) {
  std::vector<std::string> fields(5);
  size_t f = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\n' && f + 1 < fields.size()) ++f;
    else fields[f] += static_cast<char>(data[i]);
  }
  return fields;
}

std::string treeRoot;

void RemoveTree() {
  rmdir((treeRoot + "/Urlaub 92").c_str());
  rmdir(treeRoot.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/grdex-fuzz-ext-XXXXXX";
  if (mkdtemp(root.data()) == nullptr) std::abort();
  mkdir((root + "/Urlaub 92").c_str(), 0755);
  treeRoot = root;
  std::atexit(RemoveTree);
  dos::ConfigureDrives("A=" + root + ";B=" + root + "/empty/*");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::vector<std::string> f = Fields(data, size);
  const TPicturePlace place = PicturePlaceOf(f[0], f[1], f[2], f[3]);
  if (!place.known) return 0;
  const std::string host = dos::HostPathForProgram(place.path);
  const std::string line = ToolCommandLine("view", host);
  const std::string head = "/C view ";
  if (line.compare(0, head.size(), head) != 0) std::abort();
  std::string word;
  if (!DecodeSingleQuoted(line.substr(head.size()), word) || word != host) std::abort();

  const std::string destination = CopyDestination(f[4], place.path);
  if (!f[4].empty()) {
    const std::string name = FileNameOf(place.path);
    if (name.find_first_of("\\/:") != std::string::npos) std::abort();
    if (destination.size() < name.size() ||
        destination.compare(destination.size() - name.size(), name.size(), name) != 0)
      std::abort();
  }
  return 0;
}
