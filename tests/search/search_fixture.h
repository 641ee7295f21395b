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
#include "entry/entryline.h"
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
  std::string out = cattest::CatalogHeaderImage(static_cast<uint32_t>(entries.size()));
  out.reserve(out.size() + entries.size() * 162 + 1);
  for (const TEntry& e : entries)
    out += cattest::CatalogRecordImage(e.deleted, {e.name, e.dir, e.volume, "", e.size, "", "", e.type});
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
