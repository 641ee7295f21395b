// Shared pieces of the report tests: a catalogue with all nine values of
// every record, opened in the application on the virtual terminal, a form
// file, and the output run with the message box it ends with.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "entry/catalogschema.h"
#include "report/form.h"
#include "report/options.h"
#include "report/output.h"

namespace reporttest {

using cattest::TRecord;

// One entry's values (UTF-8 in the test, CP437 in the file).
struct TEntry {
  std::string name{}, dir = "\\BILDER", size{}, volume{}, box{}, res{}, colors{}, type{}, remark{};
  bool deleted = false;
};

inline constexpr const char* kForm = "C:\\LISTE.FRM";

class ReportHarness : public cattest::TCatalogHarness {
 public:
  ~ReportHarness() {
    if (printerSet_) unsetenv("GRDEX_PRINTER");
  }

  // Writes the catalogue KAT.DBF (records in the given order), opens it and
  // writes the other values of every record through the engine.
  void OpenWith(const std::vector<TEntry>& entries) {
    std::vector<TRecord> records;
    for (const TEntry& e : entries) records.push_back({dos::Cp437FromUtf8(e.name), e.deleted, e.dir});
    WriteCatalog("KAT.DBF", records);
    Start();
    OpenCatalog("KAT");
    TDbfTable& table = *App().DatabaseTable;
    for (size_t i = 0; i < entries.size(); ++i) {
      const TEntry& e = entries[i];
      DbfGoto(table, static_cast<int32_t>(i + 1));
      const std::pair<std::string_view, std::string> values[] = {
          {CatalogField::Size, e.size}, {CatalogField::Volume, e.volume}, {CatalogField::Box, e.box},
          {CatalogField::Res, e.res},   {CatalogField::Colors, e.colors}, {CatalogField::Type, e.type},
          {CatalogField::Remark, e.remark}};
      for (const auto& [field, value] : values) DbfSetField(table, field, dos::Cp437FromUtf8(value));
    }
    DbfFlush(table);  // the last record is complete: in the file
  }

  // Writes the form file and chooses it, with a destination.
  void UseForm(const std::string& utf8, uint16_t destination = OutputToFile,
               const std::string& fileName = "REPORT.TXT") {
    WriteFile("LISTE.FRM", dos::Cp437FromUtf8(utf8));
    App().FormFileName = kForm;
    App().OutputDestination = destination;
    App().OutputFileName = fileName;
  }

  // GRDEX_PRINTER for this test (removed again at the end).
  void SetPrinter(const std::string& value) {
    setenv("GRDEX_PRINTER", value.c_str(), 1);
    printerSet_ = true;
  }

  // Runs the output and answers the message box it ends with; returns the
  // box's text (UTF-8). keys are typed into the dialogs before the box.
  std::string OutputWithMessage(uint16_t scope) {
    std::string text;
    Term().Checkpoint([&] { text = MessageBoxText(); }).Key("Enter");
    App().OutputRun(scope);
    return text;
  }

  // The report file as UTF-8 text.
  std::string Report(const std::string& name = "REPORT.TXT") { return dos::HostTextFromCp437(ReadFile(name)); }
  bool WorkFileLeft() { return FileExists(WorkFileName); }

 private:
  bool printerSet_ = false;
};

class ReportTest : public ::testing::Test, public ReportHarness {
 protected:
  using ReportHarness::Run;
};

}  // namespace reporttest
