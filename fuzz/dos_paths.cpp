// DOS path parsing and resolution on arbitrary text, against a small fixed
// tree (long names, case twins, names outside CP437, a link loop, a FIFO and
// a link to a device, an empty media slot); and the short-name generator on
// arbitrary host names, whose output must always be valid, unique 8.3 names.
// Nothing here writes.
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "dos/blockfile.h"
#include "dos/curdir.h"
#include "dos/dospath.h"
#include "dos/drives.h"
#include "dos/find.h"
#include "dos/paths.h"
#include "dos/resolve.h"
#include "dos/shortname.h"
#include "dos/volume.h"

namespace {

std::string treeRoot;

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void RemoveTree() {
  if (chdir("/") == 0) nftw(treeRoot.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

std::string MakeTree() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/grdex-fuzz-XXXXXX";
  if (!mkdtemp(pattern.data())) std::abort();
  std::string root = pattern;
  treeRoot = root;
  std::atexit(RemoveTree);
  for (const char* dir : {"/BILDER", "/BILDER/Urlaub am Meer", "/slot", "/media", "/media/DISK1"})
    mkdir((root + dir).c_str(), 0755);
  for (const char* file : {"/BILDER/foto.gif", "/BILDER/Foto.GIF", "/BILDER/\xe6\x97\xa5.pcx",
                           "/BILDER/Urlaub am Meer/bild.bmp", "/BILDER/.hidden", "/media/DISK1/a.tga",
                           "/BILDER/caf\xe9.txt"})
    Touch(root + file);
  if (symlink(root.c_str(), (root + "/BILDER/loop").c_str()) != 0) std::abort();
  // Entries that hold no data: never presented.
  if (mkfifo((root + "/BILDER/pipe.gif").c_str(), 0644) != 0) std::abort();
  if (symlink("/dev/null", (root + "/BILDER/null.pcx").c_str()) != 0) std::abort();
  dos::ConfigureDrives("C=" + root + ";A=" + root + "/slot/*;B=" + root + "/media/*");
  return root;
}

void CheckPresentNames(const std::string& text) {
  std::vector<std::string> hostNames;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '/' || text[i] == '\0') {
      if (i > start) hostNames.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  std::vector<std::string> names = dos::PresentNames(hostNames);
  if (names.size() != hostNames.size()) std::abort();
  std::set<std::string> seen;
  for (const std::string& name : names) {
    if (!dos::IsValidShortName(name) || dos::UpperAscii(name) != name) std::abort();
    if (!seen.insert(name).second) std::abort();  // two names alike: unreachable file
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string root = MakeTree();
  std::string text(reinterpret_cast<const char*>(data), size);

  dos::TDosPath parsed;
  if (dos::ParseDosPath(text, parsed) == 0) {
    std::vector<dos::TPathPart> parts;
    dos::NormaliseDosPath(parsed, {"BILDER"}, parts);
  }
  std::string full;
  dos::ExpandPath(text, full);
  dos::FExpand(text);
  dos::TResolvedPath resolved;
  if (dos::ResolvePath(text, resolved) == 0 && resolved.exists &&
      resolved.hostPath.compare(0, root.size(), root) != 0)
    std::abort();  // every drive lies inside the tree
  std::string host;
  dos::HostPathOf(text, host);
  dos::IsDirectory(text);

  int count = 0;
  for (auto detail : {dos::TFindDetail::Full, dos::TFindDetail::NamesOnly}) {
    dos::TSearchRec rec;
    for (int r = dos::FindFirst(text, dos::faAnyFile, rec, detail); r == 0 && count < 64;
         r = dos::FindNext(rec)) {
      if (rec.Name == "PIPE.GIF" || rec.Name == "NULL.PCX") std::abort();
      ++count;
    }
  }
  dos::TBlockFile file;
  file.Open(text, dos::OpenMode::ReadOnly);
  if (dos::ChDir(text) == 0) dos::ChDir("C:\\");
  if (!text.empty()) dos::GetVolumeLabelOf(text[0]);
  dos::MatchesWildcard(text, "FOTO.GIF");
  CheckPresentNames(text);
  return 0;
}
