// The entry's file from an arbitrary HOSTPATH text (a foreign table's): on a
// small card with a link that leads off it and a linked directory off it,
// whatever file the text names is one below the card's root, and a text
// whose decoded path could climb out names none.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "dos/drives.h"
#include "dos/hostpath.h"
#include "dos/hostpathtext.h"
#include "dos/linkbounds.h"
#include "dos/textrules.h"
#include "external/entryfile.h"
#include "external/medium.h"
#include "external/picture.h"
#include "fuzzcheck.h"

namespace {

std::string treeRoot, cardRoot;

void RemoveTree() {
  for (const char* path : {"/card/DCIM/foto.jpg", "/card/DCIM/raus.jpg", "/card/DCIM/bleibt.jpg",
                           "/card/aussen", "/outside/geheim.jpg", "/secret.jpg"})
    unlink((treeRoot + path).c_str());
  for (const char* dir : {"/card/DCIM", "/card", "/outside", ""}) rmdir((treeRoot + dir).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string root = std::string(tmp && *tmp ? tmp : "/tmp") + "/grdex-fuzz-entry-XXXXXX";
  if (mkdtemp(root.data()) == nullptr) std::abort();
  treeRoot = root;
  std::atexit(RemoveTree);
  for (const char* dir : {"/card", "/card/DCIM", "/outside"}) mkdir((root + dir).c_str(), 0755);
  for (const char* file : {"/card/DCIM/foto.jpg", "/outside/geheim.jpg", "/secret.jpg"})
    std::ofstream(root + file) << "x";
  if (symlink((root + "/secret.jpg").c_str(), (root + "/card/DCIM/raus.jpg").c_str()) != 0 ||
      symlink("foto.jpg", (root + "/card/DCIM/bleibt.jpg").c_str()) != 0 ||
      symlink((root + "/outside").c_str(), (root + "/card/aussen").c_str()) != 0)
    std::abort();
  cardRoot = dos::RealHostPath(root + "/card");
  dos::ConfigureDrives("A=" + root + "/card;C=" + root);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static const TPicturePlace place = PicturePlaceOf("A:\\DCIM\\", "KARTE", "1", "FOTO.JPG");
  const TEntryFile file = EntryFileOf(place, text, 'C');
  const std::string decoded = dos::DecodeHostPathText(dos::WithoutTrailingBlanks(text));
  if (!decoded.empty() && !IsPathBelowRoot(decoded)) Check(file.path.empty());
  if (file.path.empty() || LookAtPicture(file.path).missing) return 0;
  const std::string real = dos::RealHostPath(dos::HostPathForProgram(file.path));
  Check(!real.empty() && dos::IsBelowHostDir(real, cardRoot));
  return 0;
}
