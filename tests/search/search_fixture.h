// Shared pieces of the search and statistics tests: catalogues with all nine
// values written byte by byte from the file format, and the catalogue
// harness with helpers for the database window's list.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "shell/entryline.h"
#include "tv/collection.h"
#include "tv/listbox.h"

namespace searchtest {

// One record: the values the searches and the statistics look at.
struct TEntry {
  TEntry(std::string name_, std::string type_, std::string size_, std::string volume_ = "",
         bool deleted_ = false)
      : name(std::move(name_)), type(std::move(type_)), size(std::move(size_)),
        volume(std::move(volume_)), deleted(deleted_) {}
  std::string name, type, size, volume;
  bool deleted;
  std::string dir = "\\BILDER";
};

// The catalogue file: header, nine descriptors, 0x0D, records, 0x1A.
inline std::string EntriesImage(const std::vector<TEntry>& entries) {
  struct TField {
    const char* name;
    int length;
  };
  static const TField fields[9] = {{"NAME", 12}, {"DIR", 65},   {"VOLUME", 11},
                                   {"BOX", 11},  {"SIZE", 8},   {"RES", 9},
                                   {"COLORS", 5}, {"TYPE", 10}, {"REMARK", 30}};
  std::string out(32, '\0');
  out[0] = 3;
  out[1] = 90;
  out[2] = 1;
  out[3] = 2;
  const uint32_t count = static_cast<uint32_t>(entries.size());
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>(count >> (8 * i));
  out[8] = static_cast<char>(321 & 0xFF);
  out[9] = static_cast<char>(321 >> 8);
  out[10] = static_cast<char>(162);
  for (const TField& f : fields) {
    std::string d(32, '\0');
    d.replace(0, std::string(f.name).size(), f.name);
    d[11] = 'C';
    d[16] = static_cast<char>(f.length);
    out += d;
  }
  out += '\x0D';
  out.reserve(out.size() + entries.size() * 162 + 1);
  for (const TEntry& e : entries) {
    const std::string values[9] = {e.name, e.dir, e.volume, "", e.size, "", "", e.type, ""};
    std::string record(1, e.deleted ? '*' : ' ');
    for (int i = 0; i < 9; ++i) {
      std::string v = values[i].substr(0, fields[i].length);
      v.resize(fields[i].length, ' ');
      record += v;
    }
    out += record;
  }
  out += '\x1A';
  return out;
}

class SearchHarness : public cattest::TCatalogHarness {
 public:
  // Writes KAT.DBF, starts the application and loads it through F3.
  void OpenWith(const std::vector<TEntry>& entries) {
    WriteFile("KAT.DBF", EntriesImage(entries));
    Start();
    OpenCatalog("KAT");
  }
  int Focused() { return App().EntryListBox->focused; }
  // The record number of the focused line.
  int FocusedRecord() { return EntryLineRecord(App().EntryList->At(Focused())); }
  // Runs the script so far. A message box that is up then, holding text, is
  // noted (its text returned, its title checked) and closed with Enter.
  std::string RunNotingError(std::string_view text) {
    std::string message;
    bool box = false;
    Term().Checkpoint([&] {
      box = OnScreen(text);
      if (box) {
        message = MessageBoxText();
        EXPECT_EQ(MessageBoxTitle(), "Error");
      }
    });
    Term().Wait(0);
    if (Run() == TRunEnd::InModal && box) Term().Key("Enter");
    RunToMainLoop();
    return message;
  }
  // Runs the script so far; it must end in the main loop.
  void RunToMainLoop() {
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
  }
};

class SearchTest : public ::testing::Test, public SearchHarness {
 protected:
  using SearchHarness::Run;
};

}  // namespace searchtest
