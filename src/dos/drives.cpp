/*
 * Maps drive letters to host directories and keeps the process-wide DOS state built on that map. A
 * map is parsed from a list of letter and directory pairs, then StartState resets the current
 * drive and directories to fit it, following the host's working directory where a drive covers it.
 * That state is started from the environment on first use unless ConfigureDrives has set a map
 * before. A drive is either a fixed directory or a slot, whose root is looked up again on each
 * request because the medium in it can change.
 */
#include "dos/drives.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "dos/errors.h"
#include "dos/listing.h"
#include "dos/state.h"
#include "dos/textrules.h"

namespace dos {
namespace {

bool IsDirectoryPath(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string UserName() {
  if (const char* user = std::getenv("USER"); user && *user) return user;
  if (const passwd* entry = getpwuid(geteuid())) return entry->pw_name;
  return {};
}

// Calls each with every ";"-separated part of a GRDEX_DRIVES value, blanks
// around it removed (an empty part too).
template <class Each>
void ForEachDrivePair(const std::string& text, Each&& each) {
  size_t start = 0;
  // "<=" lets a text ending in ";" yield its last, empty part: for "C=/x;" start is 5, equal to
  // the size, and only the next value, 6, ends the loop.
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    each(std::string(WithoutBlanksOrTabsAround(std::string_view(text).substr(start, end - start))));
    start = end + 1;
  }
}

// "L=DIR": a letter, "=", an absolute directory (blanks around it removed).
bool ReadDrivePair(const std::string& pair, char& letter, std::string& dir) {
  if (pair.size() < 3 || pair[1] != '=' || DriveIndex(pair[0]) < 0) return false;
  dir = WithoutBlanksOrTabsAround(std::string_view(pair).substr(2));
  if (dir.empty() || dir[0] != '/') return false;
  // The letter is set only on success, but dir may already have been overwritten when the pair is
  // refused.
  letter = pair[0];
  return true;
}

// Starts the state as at program start; called with a fresh map.
void StartState(TDosState& state) {
  DropListingCache();
  for (auto& dir : state.dirs) dir.clear();
  for (auto& medium : state.medium) medium.clear();
  for (int i = 0; i < 26; ++i) {
    const TDriveSpec& mapping = state.map.Drive(static_cast<char>('A' + i));
    std::string root;
    // Remembers which medium each slot holds now, so CurrentDirParts can notice a change later. An
    // empty slot leaves the name empty.
    if (mapping.slot) SpecRoot(mapping, root, &state.medium[i]);
  }
  char first = 0;
  for (char letter : state.map.Letters())
    if (!first) first = letter;
  // C is preferred, then the lowest letter present; with no drive at all the letter is still C.
  state.current = state.map.Has('C') ? 'C' : (first ? first : 'C');

  char cwd[4096];
  char drive = 0;
  std::vector<std::string> parts;
  // getcwd also fails when the path does not fit the buffer or the directory was removed; the
  // start then goes on as if outside every drive.
  if (getcwd(cwd, sizeof cwd) && LocateHostPath(state.map, cwd, drive, parts) == dosOk) {
    state.current = drive;
    state.dirs[DriveIndex(drive)] = std::move(parts);
    return;
  }
  // The working directory lies outside every drive: go to the current
  // drive's root so bare names and DOS names agree.
  std::string root;
  if (SpecRoot(state.map.Drive(state.current), root) == dosOk && chdir(root.c_str()) != 0) {
    // Left where it is; DOS names then start at the root all the same.
  }
}

}  // namespace

TDriveMap TDriveMap::Parse(const char* value, const std::string& mediaUserDir) {
  TDriveMap map;
  // Set before the pairs are read, so a "C=" pair replaces it and a list without one still has a C
  // drive.
  map.Set('C', "/");
  if (!value) {
    if (!mediaUserDir.empty() && IsDirectoryPath(mediaUserDir)) map.Set('A', mediaUserDir + "/*");
    return map;
  }
  ForEachDrivePair(value, [&map](const std::string& pair) {
    char letter = 0;
    std::string dir;
    // Unreadable pairs are skipped, and of two pairs for one letter the later wins.
    if (ReadDrivePair(pair, letter, dir)) map.Set(letter, dir);
  });
  return map;
}

std::optional<std::string> UnreadableDrivePair(const char* value) {
  std::optional<std::string> bad;
  if (!value) return bad;
  ForEachDrivePair(value, [&bad](const std::string& pair) {
    char letter = 0;
    std::string dir;
    // Keeps the first unreadable part; empty parts are passed over, so a ";" at the end is no
    // error.
    if (!bad && !pair.empty() && !ReadDrivePair(pair, letter, dir)) bad = pair;
  });
  return bad;
}

std::optional<char> DriveLetterGivenTwice(const char* value) {
  std::optional<char> twice;
  if (!value) return twice;
  std::array<bool, 26> given{};
  ForEachDrivePair(value, [&](const std::string& pair) {
    char letter = 0;
    std::string dir;
    if (twice || !ReadDrivePair(pair, letter, dir)) return;
    const int index = DriveIndex(letter);
    // Reports the first letter to come up again: "C=/a;D=/b;D=/c;C=/d" gives D. The built-in C
    // mapping does not count as given.
    if (given[index]) twice = static_cast<char>('A' + index);
    given[index] = true;
  });
  return twice;
}

TDriveMap TDriveMap::FromEnvironment() {
  std::string user = UserName();
  return Parse(std::getenv("GRDEX_DRIVES"), user.empty() ? std::string() : "/media/" + user);
}

const TDriveSpec& TDriveMap::Drive(char letter) const {
  // Static, so the reference returned for a letter outside the range stays valid; its present flag
  // is false.
  static const TDriveSpec absent;
  int index = DriveIndex(letter);
  return index < 0 ? absent : drives_[index];
}

void TDriveMap::Set(char letter, const std::string& dir) {
  int index = DriveIndex(letter);
  if (index < 0) return;
  TDriveSpec mapping;
  mapping.present = true;
  std::string path = dir;
  if (path.size() >= 2 && path.compare(path.size() - 2, 2, "/*") == 0) {
    mapping.slot = true;
    path.resize(path.size() - 2);
  }
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.empty()) path.assign(1, '/');
  mapping.dir = path;
  drives_[index] = mapping;
}

std::string TDriveMap::Letters() const {
  std::string letters;
  for (int i = 0; i < 26; ++i)
    if (drives_[i].present) letters += static_cast<char>('A' + i);
  return letters;
}

// hostRoot and medium are cleared first, so after a failure both are empty and no earlier value is
// left in them.
int SpecRoot(const TDriveSpec& mapping, std::string& hostRoot, std::string* medium) {
  hostRoot.clear();
  if (medium) medium->clear();
  if (!mapping.present) return dosPathNotFound;
  if (!mapping.slot) {
    hostRoot = mapping.dir;
    return dosOk;
  }
  // The medium is the first directory of the slot by name; hidden entries
  // are the desktop's bookkeeping, not media.
  DIR* dir = opendir(mapping.dir.c_str());
  if (!dir) return dosPathNotFound;
  std::string first;
  while (dirent* item = readdir(dir)) {
    if (item->d_name[0] == '.') continue;
    std::string name = item->d_name;
    // readdir gives no fixed order, so the smallest name by byte value is kept; a name that cannot
    // win is dropped before the lstat.
    if (!first.empty() && name >= first) continue;
    std::string path = (mapping.dir == "/" ? "/" : mapping.dir + "/") + name;
    struct stat info {};
    // lstat does not follow links, so a symbolic link to a directory is not taken as a medium.
    if (lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) first = name;
  }
  closedir(dir);
  if (first.empty()) return dosPathNotFound;
  hostRoot = (mapping.dir == "/" ? "/" : mapping.dir + "/") + first;
  if (medium) *medium = first;
  return dosOk;
}

namespace {

struct TStateHolder {
  TDosState state;
  bool started = false;
};

TStateHolder& Holder() {
  static TStateHolder holder;
  return holder;
}

}  // namespace

TDosState& DosState() {
  TStateHolder& holder = Holder();
  if (!holder.started) {
    // Marked before the work, so a call that comes back here during the start gets this state
    // instead of starting it a second time.
    holder.started = true;
    holder.state.map = TDriveMap::FromEnvironment();
    StartState(holder.state);
  }
  return holder.state;
}

const TDriveMap& Drives() { return DosState().map; }

void ConfigureDrives(const TDriveMap& map) {
  // Not through DosState(): starting from the environment first could move
  // the working directory before the new map sees it.
  TStateHolder& holder = Holder();
  holder.started = true;
  holder.state.map = map;
  StartState(holder.state);
}

void ConfigureDrives(const std::string& grdexDrives) {
  // The value is never null here, so the default A slot does not come in: the map holds C and the
  // pairs given.
  ConfigureDrives(TDriveMap::Parse(grdexDrives.c_str(), {}));
}

void ConfigureDrivesFromEnvironment() { ConfigureDrives(TDriveMap::FromEnvironment()); }

int DriveRoot(char letter, std::string& hostRoot) {
  return SpecRoot(Drives().Drive(letter), hostRoot);
}

std::string SlotMediumName(char letter) {
  const TDriveSpec& mapping = Drives().Drive(letter);
  if (!mapping.slot) return {};
  std::string root, medium;
  // The result can be ignored, since a failure leaves medium empty, which is the answer for an
  // empty slot.
  SpecRoot(mapping, root, &medium);
  return medium;
}

bool DriveExists(char letter) { return Drives().Has(letter); }

const std::vector<std::string>& CurrentDirParts(char letter) {
  TDosState& state = DosState();
  int index = DriveIndex(letter);
  static const std::vector<std::string> none;
  if (index < 0) return none;
  if (state.map.Drive(letter).slot) {
    std::string medium = SlotMediumName(letter);
    // Another medium in the slot makes the remembered directory meaningless, so the drive falls
    // back to its root. This is checked only when the directory is asked for, and the reference
    // returned points into the shared state, so a later call may empty what it refers to.
    if (medium != state.medium[index]) {
      state.medium[index] = medium;
      state.dirs[index].clear();
    }
  }
  return state.dirs[index];
}

}  // namespace dos
