// Where storing a new entry stops: the take-over limit of the entry list, the
// record numbers an entry line can carry, and records the table file does
// not take (a read-only table, a full disk).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "dos/blockfile.h"
#include "entry/entryline.h"
#include "intake/intake_fixture.h"
#include "pictures/scannedfile.h"
#include "tv/collection.h"
#include "tv/listbox.h"
#include "tv/statictext.h"

using namespace intake_test;

namespace {

constexpr const char* kNoMore = "Nicht mehr Datensätze erlaubt !";
constexpr const char* kCannotStore = "Kann Datensatz nicht speichern !";

// The entry list holding count lines of its own (no table behind them).
void FillEntryList(TCatalogApp& app, int count) {
  for (int i = 1; i <= count; ++i)
    app.EntryList->Insert(MakeEntryLine("ALT.GIF", static_cast<uint16_t>(i)));
  app.EntryListBox->SetRange(app.EntryList->Count());
}

// A catalogue C:\VOLL.DBF of count blank records, open in the application.
void OpenCatalogueOfRecords(TAppHarness& harness, int32_t count) {
  TCatalogApp& app = harness.App();
  TDbfTable& table = *app.DatabaseTable;
  SetCatalogSchema(table);
  DbfCreate(table, "C:\\VOLL.DBF");
  DbfClose(table);
  std::string bytes = harness.ReadFile("VOLL.DBF");
  ASSERT_EQ(bytes.size(), CatalogHeaderLength + 1u);
  bytes.pop_back();  // the end-of-file mark goes behind the records
  bytes.append(static_cast<size_t>(count) * CatalogRecordLength, ' ');
  bytes += '\x1A';
  for (int i = 0; i < 4; ++i) bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  harness.WriteFile("VOLL.DBF", bytes);
  DbfOpen(table, "C:\\VOLL.DBF");
  ASSERT_EQ(DbfResult, dbfOk);
  ASSERT_EQ(table.RecordCount, count);
  app.DatabaseOpen = true;
}

}  // namespace

TEST_F(AppTest, TakeOverStopsOnceTheListHoldsMoreThanTenThousandLines) {
  WriteFile("FOTO.GIF", std::string(200, 'G'));
  OpenEmptyCatalogue(App());
  FillEntryList(App(), MaxScanEntries);
  std::string volume = "V", box, remark;
  std::string message;
  bool dialogShown = false;
  Term().Checkpoint([&] { dialogShown = App().RecordDialog->owner != nullptr; }).Key("Enter");
  Term().Checkpoint([&] { message = MessageBoxText(); }).Key("Enter");
  EXPECT_TRUE(App().AddScannedFile("C:\\FOTO.GIF", volume, box, remark));
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(App().EntryList->Count(), MaxScanEntries + 1);
  EXPECT_FALSE(App().AddScannedFile("C:\\FOTO.GIF", volume, box, remark));
  EXPECT_EQ(message, kNoMore);
  EXPECT_EQ(App().EntryList->Count(), MaxScanEntries + 1);
  EXPECT_EQ(App().DatabaseTable->RecordCount, 1);
}

TEST_F(AppTest, ManualEntryKnowsNoListLimit) {
  OpenEmptyCatalogue(App());
  FillEntryList(App(), MaxScanEntries + 5);
  Term().Type("NOCH.GIF").Key("Enter");
  App().AddNewEntry();
  EXPECT_EQ(App().EntryList->Count(), MaxScanEntries + 6);
  EXPECT_EQ(App().DatabaseTable->RecordCount, 1);
}

// An entry line carries record numbers up to 65535: the entry that would be
// record 65536 is refused before its dialog, so no line points at another.
TEST_F(AppTest, NoEntryGetsARecordNumberALineCannotCarry) {
  WriteFile("FOTO.GIF", std::string(200, 'G'));
  OpenCatalogueOfRecords(*this, 65534);
  TCatalogApp& app = App();
  struct TAttempt { const char* how; bool (*run)(TCatalogApp&); };
  auto manual = [](TCatalogApp& a) {
    const int before = a.EntryList->Count();
    a.AddNewEntry();
    return a.EntryList->Count() > before;
  };
  auto scanned = [](TCatalogApp& a) {
    std::string volume, box, remark;
    return a.AddScannedFile("C:\\FOTO.GIF", volume, box, remark);
  };
  // Record 65535 still fits.
  Term().Type("LETZTES.GIF").Key("Enter");
  EXPECT_TRUE(manual(app));
  ASSERT_EQ(app.EntryList->Count(), 1);
  EXPECT_EQ(app.EntryList->At(0), MakeEntryLine("LETZTES.GIF", 65535));
  EXPECT_EQ(EntryLineRecord(app.EntryList->At(0)), 65535);
  const TAttempt attempts[] = {{"manual", +manual}, {"scanned", +scanned}};
  for (const TAttempt& attempt : attempts) {
    SCOPED_TRACE(attempt.how);
    std::string message;
    bool dialogShown = false;
    Term().Checkpoint([&] {
      message = MessageBoxText();
      dialogShown = app.RecordDialog->owner != nullptr;
    });
    Term().Key("Enter");
    EXPECT_FALSE(attempt.run(app));
    EXPECT_EQ(message, kNoMore);
    EXPECT_FALSE(dialogShown);
    EXPECT_EQ(app.DatabaseTable->RecordCount, 65535);
    EXPECT_EQ(app.EntryList->Count(), 1);
  }
}

namespace {

enum class TFault { ReadOnly, DiskFull };

// The open catalogue's file refuses the next record.
class StoreFaultTest : public AppTest, public testing::WithParamInterface<TFault> {
 protected:
  void SetUp() override {
    // A disk with two pictures for the scans.
    const std::string a = AddDrive('A');
    CopyPicture(a, "G89_256.GIF", "EINS.GIF");
    CopyPicture(a, "B4.BMP", "ZWEI.BMP");
    OpenEmptyCatalogue(App());
    TDbfTable& table = *App().DatabaseTable;
    if (GetParam() == TFault::ReadOnly) {
      // As the engine opens a file that may only be read. (Tests may run as
      // root, whom the mode bits would not stop.)
      dos::TBlockFile readOnly;
      ASSERT_EQ(readOnly.Open("C:\\BILDER.DBF", dos::OpenMode::ReadOnly), 0);
      table.TableFile = std::move(readOnly);
    } else {
      // No file of this process may grow: the disk is full.
      getrlimit(RLIMIT_FSIZE, &savedLimit_);
      uint64_t size = 0;
      ASSERT_EQ(table.TableFile.Size(size), 0);
      rlimit limit = savedLimit_;
      limit.rlim_cur = size;
      savedHandler_ = signal(SIGXFSZ, SIG_IGN);
      setrlimit(RLIMIT_FSIZE, &limit);
      limited_ = true;
    }
    fileBefore_ = ReadFile("BILDER.DBF");
  }
  void TearDown() override {
    if (limited_) {
      setrlimit(RLIMIT_FSIZE, &savedLimit_);
      signal(SIGXFSZ, savedHandler_);
    }
  }
  // The record count in the header stays 0; a read-only file is not touched.
  void ExpectNoRecord() {
    const std::string file = ReadFile("BILDER.DBF");
    EXPECT_EQ(file.substr(0, 8), fileBefore_.substr(0, 8));
    if (GetParam() == TFault::ReadOnly) {
      EXPECT_EQ(file, fileBefore_);
      EXPECT_TRUE(LiveRecordsByDbfread(HostPath("BILDER.DBF")).empty());
    }
  }

  rlimit savedLimit_{};
  sighandler_t savedHandler_ = SIG_DFL;
  bool limited_ = false;
  std::string fileBefore_;
};

}  // namespace

TEST_P(StoreFaultTest, ManualEntryIsReportedAndGetsNoLine) {
  std::string message, title;
  Term().Type("FOTO.GIF").Key("Enter");
  Term().Checkpoint([&] {
    message = MessageBoxText();
    title = MessageBoxTitle();
  }).Key("Enter");
  App().AddNewEntry();
  EXPECT_EQ(message, kCannotStore);
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(App().EntryList->Count(), 0);
  EXPECT_EQ(App().EntryListBox->range, 0);
  EXPECT_EQ(App().StatusText->GetText(), "0 Dateien in der Datenbank.");
  ExpectNoRecord();
}

TEST_P(StoreFaultTest, TakingAllOverStopsAtTheRecordNotStored) {
  std::vector<std::string> left;
  std::string message;
  int dialogs = 0;
  Term().Key("F9").Type("A").Key("Enter").Key("Alt-A");
  Term().Checkpoint([&] { dialogs += App().RecordDialog->owner != nullptr; }).Key("Enter");
  Term().Checkpoint([&] { message = MessageBoxText(); }).Key("Enter");
  Term().Checkpoint([&] { left = FoundPaths(App()); }).Key("Esc");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(message, kCannotStore);
  EXPECT_EQ(left, (std::vector<std::string>{"A:\\EINS.GIF", "A:\\ZWEI.BMP"}));
  EXPECT_EQ(App().EntryList->Count(), 0);
  ExpectNoRecord();
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest,
                         testing::Values(TFault::ReadOnly, TFault::DiskFull),
                         [](const auto& param) {
                           return param.param == TFault::ReadOnly ? "ReadOnly" : "DiskFull";
                         });
