// DOS path parsing and resolution on arbitrary text, against a small fixed
// tree (long names, case twins, names outside CP437, a link loop, a FIFO and
// a link to a device, an empty media slot); a link on a medium that points
// where the text says, which is a file only where it stays on the medium;
// and the short-name generator on
// arbitrary host names, whose output must always be valid, unique 8.3 names,
// each a name's own or its stable alias unless another name shares that
// alias. Nothing here writes.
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
#include "dos/cp437.h"
#include "dos/curdir.h"
#include "dos/dospath.h"
#include "dos/drives.h"
#include "dos/find.h"
#include "dos/hostname.h"
#include "dos/linkbounds.h"
#include "dos/listing.h"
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
  for (const char* dir : {"/BILDER", "/BILDER/Urlaub am Meer", "/slot", "/media", "/media/DISK1",
                          "/media/DISK1/links"})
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
  // Another alias than the stable one only where another name takes it.
  std::multiset<std::string> taken(names.begin(), names.end());
  for (const std::string& host : hostNames) taken.insert(dos::StableAlias(host));
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string alias = dos::StableAlias(hostNames[i]);
    std::string own;
    if (names[i] == alias || (dos::TryCp437FromUtf8(hostNames[i], own) && dos::UpperAscii(own) == names[i]))
      continue;
    if (taken.count(alias) < 2) std::abort();
  }
}

// A link on the medium of drive B: to wherever the text points: the layer
// finds, lists and opens it only when what it leads to lies on the medium.
void CheckLinkOnMedium(const std::string& root, const std::string& target) {
  if (target.empty() || target.size() >= 4096 || target.find('\0') != std::string::npos) return;
  const std::string link = root + "/media/DISK1/links/f.gif";
  if (symlink(target.c_str(), link.c_str()) != 0) return;
  // Two links made within one tick of the file times look alike to the cache.
  dos::ForgetListing(root + "/media/DISK1/links");
  static const std::string medium = dos::RealHostPath(root + "/media/DISK1");
  dos::TResolvedPath resolved;
  const bool found = dos::ResolvePath("B:\\LINKS\\F.GIF", resolved) == 0 && resolved.exists;
  const std::string leads = dos::RealHostPath(link);
  if (found && !leads.empty() && !dos::IsBelowHostDir(leads, medium)) std::abort();
  // What the search presents, and only that, is found.
  bool listed = false;
  dos::TSearchRec rec;
  for (int r = dos::FindFirst("B:\\LINKS\\*.*", dos::faAnyFile, rec); r == 0; r = dos::FindNext(rec))
    listed |= rec.Name == "F.GIF";
  if (listed != found) std::abort();
  dos::TBlockFile file;
  if (file.Open("B:\\LINKS\\F.GIF", dos::OpenMode::ReadOnly) == 0 && !found) std::abort();
  file.Close();
  unlink(link.c_str());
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
  dos::HostNameOf(text, host);
  dos::IsDirectory(text);
  std::string named;
  if (dos::DosPathOfHostName("C:\\BILDER", text, named) == 0) {
    dos::TResolvedPath back;
    if (dos::ResolvePath(named, back) != 0) std::abort();
  }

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
  CheckLinkOnMedium(root, text);
  return 0;
}
