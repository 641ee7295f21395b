// Shared pieces of the catalogue tests: catalogue files written byte by byte
// from the file format (independent of the table engine), the application on
// the virtual terminal with every wait of the program watched, and runs as an
// unprivileged user so that file permissions apply even to root.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "dos/clock.h"
#include "dos/cp437.h"
#include "entry/entryline.h"
#include "support/apptest.h"
#include "support/childrun.h"
#include "support/watchclock.h"
#include "tv/collection.h"
#include "tv/commands.h"
#include "tv/dialog.h"
#include "tv/listbox.h"
#include "tv/statictext.h"
#include "tv/window.h"

namespace cattest {

struct TRecord {
  std::string name;
  bool deleted = false;
  std::string dir = "\\BILDER";
};

struct TDate {
  int year = 1990, month = 1, day = 2;
};

// The nine fields of a catalogue, in file order, with their lengths.
struct TCatalogField {
  const char* name;
  int length;
};
inline constexpr TCatalogField kCatalogFields[9] = {
    {"NAME", 12}, {"DIR", 65},    {"VOLUME", 11}, {"BOX", 11},   {"SIZE", 8},
    {"RES", 9},   {"COLORS", 5}, {"TYPE", 10},   {"REMARK", 30}};

// A catalogue file's header, its nine descriptors and 0x0D, for count records.
inline std::string CatalogHeaderImage(uint32_t count, TDate date = {}) {
  std::string out(32, '\0');
  out[0] = 3;
  out[1] = static_cast<char>(date.year - 1900);
  out[2] = static_cast<char>(date.month);
  out[3] = static_cast<char>(date.day);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>(count >> (8 * i));
  out[8] = static_cast<char>(321 & 0xFF);
  out[9] = static_cast<char>(321 >> 8);
  out[10] = static_cast<char>(162);
  out[11] = 0;
  for (const TCatalogField& f : kCatalogFields) {
    std::string d(32, '\0');
    d.replace(0, std::string(f.name).size(), f.name);
    d[11] = 'C';
    d[16] = static_cast<char>(f.length);
    out += d;
  }
  out += '\x0D';
  return out;
}

// One record of 162 bytes: the deletion flag, then the values in file order,
// each cut to its field or padded with blanks (missing ones are blank).
inline std::string CatalogRecordImage(bool deleted, const std::vector<std::string>& values) {
  std::string record(1, deleted ? '*' : ' ');
  for (size_t i = 0; i < 9; ++i) {
    const size_t length = static_cast<size_t>(kCatalogFields[i].length);
    std::string v = i < values.size() ? values[i].substr(0, length) : std::string();
    v.resize(length, ' ');
    record += v;
  }
  return record;
}

// A catalogue file: header, the nine descriptors, 0x0D, the records, 0x1A.
// announced is the header's record count (-1: the number of records).
inline std::string CatalogImage(const std::vector<TRecord>& records, int64_t announced = -1,
                                TDate date = {}) {
  const uint32_t count = static_cast<uint32_t>(announced < 0 ? int64_t(records.size()) : announced);
  std::string out = CatalogHeaderImage(count, date);
  out.reserve(out.size() + records.size() * 162 + 1);
  for (const TRecord& r : records) out += CatalogRecordImage(r.deleted, {r.name, r.dir});
  out += '\x1A';
  return out;
}

inline std::vector<TRecord> Live(const std::vector<std::string>& names) {
  std::vector<TRecord> records;
  for (const std::string& n : names) records.push_back({n});
  return records;
}

// Header fields of a file's bytes.
inline uint32_t HeaderCount(const std::string& bytes) {
  uint32_t n = 0;
  for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<uint8_t>(bytes.at(4 + i));
  return n;
}
inline TDate HeaderDate(const std::string& bytes) {
  return {1900 + static_cast<uint8_t>(bytes.at(1)), static_cast<uint8_t>(bytes.at(2)),
          static_cast<uint8_t>(bytes.at(3))};
}
inline bool operator==(const TDate& a, const TDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}
inline std::ostream& operator<<(std::ostream& out, const TDate& d) {
  return out << d.year << '-' << d.month << '-' << d.day;
}

// The deletion flag and NAME of record n (from 1) of a catalogue file.
inline char RecordFlag(const std::string& bytes, int n) { return bytes.at(321 + (n - 1) * 162); }
inline std::string RecordName(const std::string& bytes, int n) {
  std::string name = bytes.substr(321 + (n - 1) * 162 + 1, 12);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// What Debian's dbfread makes of a file (see tests/dbf/dbfread_dump.py).
inline std::string DbfreadDump(const std::string& hostPath) {
  const char* src = std::getenv("GRDEX_SOURCE_DIR");
  const std::string dump = hostPath + ".dump";
  const std::string command = "/usr/bin/python3 '" + std::string(src ? src : GRDEX_SOURCE_DIR) +
                              "/tests/dbf/dbfread_dump.py' '" + hostPath + "' > '" + dump + "'";
  if (std::system(command.c_str()) != 0) return "dbfread failed (python3-dbfread needed)";
  std::string text;
  if (FILE* f = std::fopen(dump.c_str(), "rb")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
    std::fclose(f);
  }
  std::remove(dump.c_str());
  return text;
}

// The application harness with the catalogue tests' helpers.
class TCatalogHarness : public TAppHarness {
 public:
  ~TCatalogHarness() {
    // The application outlives this object (the harness ends it): its last
    // waits must not reach the watching clock.
    if (Started()) dos::InstallClock(&Term().Clock());
  }

  // Builds the application and watches its waits from now on.
  TCatalogApp& Start() {
    TCatalogApp& app = App();
    dos::InstallClock(&watch);
    return app;
  }

  void WriteCatalog(const std::string& relative, const std::vector<TRecord>& records,
                    int64_t announced = -1) {
    WriteFile(relative, CatalogImage(records, announced));
  }

  // F3, the name typed into the file dialog, Enter.
  void ScriptOpen(const std::string& typed) { Term().Key("F3").Type(typed).Key("Enter"); }
  // F3 ... and the message box that follows answered, its text and title noted.
  void ScriptOpenAndConfirm(const std::string& typed, std::string* boxText = nullptr,
                            std::string* boxTitle = nullptr) {
    ScriptOpen(typed);
    Term().Checkpoint([this, boxText, boxTitle] {
      if (boxText) *boxText = ModalText();
      if (boxTitle) *boxTitle = ModalTitle();
    });
    Term().Key("Enter");
  }
  // Opens and loads a catalogue through the dialog and returns the loader's text.
  std::string OpenCatalog(const std::string& typed) {
    std::string text;
    ScriptOpenAndConfirm(typed, &text);
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    return text;
  }

  // The static texts of the innermost modal view (a message box), as UTF-8.
  std::string ModalText() {
    std::string text;
    auto* group = dynamic_cast<tv::TGroup*>(App().TopView());
    if (group == nullptr) return text;
    for (tv::TView* v : group->Children())
      if (auto* s = dynamic_cast<tv::TStaticText*>(v)) text += dos::Utf8FromCp437(s->GetText());
    return text;
  }
  std::string ModalTitle() {
    auto* window = dynamic_cast<tv::TWindow*>(App().TopView());
    return window ? dos::Utf8FromCp437(window->GetTitle()) : std::string();
  }

  // The entry list as names (UTF-8, trailing blanks removed) and record numbers.
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < App().EntryList->Count(); ++i)
      names.push_back(dos::Utf8FromCp437(EntryLineTrimmedName(App().EntryList->At(i))));
    return names;
  }
  std::vector<int> ListedRecords() {
    std::vector<int> records;
    for (int i = 0; i < App().EntryList->Count(); ++i)
      records.push_back(EntryLineRecord(App().EntryList->At(i)));
    return records;
  }
  std::string Status() { return dos::Utf8FromCp437(App().StatusText->GetText()); }

  TWatchingClock watch{Term()};
};

class CatalogTest : public ::testing::Test, public TCatalogHarness {
 protected:
  using TCatalogHarness::Run;
};

// Runs body in a child process as the user "nobody" (root included), so file
// permissions apply. The child's test failures make the result non-zero;
// kNoUnprivilegedUser when the child cannot become that user.
inline constexpr int kNoUnprivilegedUser = testsupport::kChildNotPrepared;
inline int RunUnprivileged(const std::function<void()>& body) {
  return testsupport::RunInChild(
      [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); }, body);
}

// A directory that the unprivileged child may read but not write.
class TSharedDir {
 public:
  TSharedDir() {
    char pattern[] = "/tmp/grdex-cat-XXXXXX";
    if (mkdtemp(pattern) != nullptr) path = pattern;
    chmod(path.c_str(), 0755);
  }
  ~TSharedDir() {
    const std::string command = "rm -rf '" + path + "'";
    if (!path.empty() && std::system(command.c_str()) != 0) {
      // Left behind in /tmp.
    }
  }
  void Write(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
    const std::string file = path + "/" + name;
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    chmod(file.c_str(), mode);
  }
  std::string Read(const std::string& name) const {
    std::string text;
    if (FILE* f = std::fopen((path + "/" + name).c_str(), "rb")) {
      char buffer[4096];
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
      std::fclose(f);
    }
    return text;
  }
  std::string path;
};

}  // namespace cattest
