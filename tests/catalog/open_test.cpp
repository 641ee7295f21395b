// Opening a catalogue (F3): the file dialog, the loader's message and list,
// the limits of the list, and files that are no catalogue.
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog_fixture.h"
#include "tv/button.h"
#include "tv/filedialog.h"
#include "tv/history.h"
#include "tv/label.h"

namespace cattest {
namespace {

constexpr const char* kNoCatalogue = "Keine Datenbank geladen.";

std::string Count(int n) { return std::to_string(n) + " Dateien in der Datenbank."; }

// The file dialogs of both commands: title, input label, wildcard, OK button,
// the shared history.
TEST_F(CatalogTest, FileDialogsShowTheirTexts) {
  struct TCase { std::vector<const char*> keys; const char* title; const char* label; };
  const TCase cases[] = {
      {{"F3"}, "Datei laden", "Dateiname :"},
      {{"Alt-D", "n"}, "Neue Datei anlegen", "~D~ateiname"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.title);
    for (const char* key : c.keys) Term().Key(key);
    std::string title, label, buttons, wildCard;
    int history = -1;
    Term().Checkpoint([&] {
      title = ModalTitle();
      auto* dialog = dynamic_cast<tv::TFileDialog*>(App().TopView());
      ASSERT_NE(dialog, nullptr);
      wildCard = dialog->wildCard;
      for (tv::TView* v : dialog->Children()) {
        if (auto* l = dynamic_cast<tv::TLabel*>(v); l && l->link == dialog->fileName)
          label = dos::Utf8FromCp437(l->GetText());
        if (auto* h = dynamic_cast<tv::THistory*>(v)) history = h->historyId;
        if (auto* b = dynamic_cast<tv::TButton*>(v)) buttons += b->title + " ";
      }
    });
    Term().Key("Esc").Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(title, c.title);
    EXPECT_EQ(label, c.label);
    EXPECT_EQ(wildCard, "*.DBF");
    EXPECT_EQ(history, 102);
    EXPECT_EQ(buttons, "O~K~ Cancel ");
  }
}

TEST_F(CatalogTest, ThreeLiveRecordsAreReportedListedAndCounted) {
  WriteCatalog("KAT.DBF", {{"SONNE.GIF"}, {"ALT.PCX", true}, {"MOND.GIF"}, {"BERG.BMP"}});
  Start();
  std::string statusDuringBox;
  ScriptOpen("KAT");
  Term().Checkpoint([&] { statusDuringBox = Status(); });
  std::string box, title;
  Term().Checkpoint([&] {
    box = ModalText();
    title = ModalTitle();
  });
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(title, "Information");
  EXPECT_EQ(box, "Die Datei C:\\KAT.DBF enthält     3 Datensätze.");
  EXPECT_EQ(statusDuringBox, kNoCatalogue);  // the count comes after the box
  EXPECT_EQ(Status(), Count(3));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"BERG.BMP", "MOND.GIF", "SONNE.GIF"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{4, 3, 1}));
  EXPECT_EQ(App().EntryListBox->range, 3);
  EXPECT_TRUE(App().DatabaseOpen);
  EXPECT_EQ(App().DatabaseFileName, "C:\\KAT.DBF");
  ExpectOnScreen("BERG.BMP");
  ExpectOnScreen(Count(3));
}

TEST_F(CatalogTest, AllRecordsDeletedGiveAnEmptyList) {
  WriteCatalog("KAT.DBF", {{"A.GIF", true}, {"B.GIF", true}});
  EXPECT_EQ(OpenCatalog("KAT"), "Die Datei C:\\KAT.DBF enthält     0 Datensätze.");
  EXPECT_TRUE(App().DatabaseOpen);
  EXPECT_TRUE(ListedNames().empty());
  EXPECT_EQ(Status(), Count(0));
}

// Past 10,000 live records the list holds those with the highest numbers;
// a deleted record among them does not count.
TEST_F(CatalogTest, TheListHoldsTheTenThousandHighestLiveRecords) {
  std::vector<TRecord> records;
  char name[16];
  for (int n = 1; n <= 10005; ++n) {
    std::snprintf(name, sizeof name, "P%05d.GIF", n);
    records.push_back({name, n == 10000});
  }
  WriteCatalog("GROSS.DBF", records);
  EXPECT_EQ(OpenCatalog("GROSS"), "Die Datei C:\\GROSS.DBF enthält 10000 Datensätze.");
  const std::vector<int> listed = ListedRecords();
  ASSERT_EQ(listed.size(), 10000u);
  EXPECT_EQ(listed.front(), 5);
  EXPECT_EQ(listed[9994], 9999);
  EXPECT_EQ(listed[9995], 10001);
  EXPECT_EQ(listed.back(), 10005);
  EXPECT_EQ(Status(), Count(10000));
}

TEST_F(CatalogTest, AMissingNameIsReportedWithItsFullPath) {
  WriteCatalog("KAT.DBF", Live({"A.GIF"}));
  OpenCatalog("KAT");
  std::string box, title;
  ScriptOpenAndConfirm("FEHLT", &box, &title);
  Term().Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(box, "C:\\FEHLT.DBF existiert nicht !");
  // The open catalogue stays open.
  EXPECT_TRUE(App().DatabaseOpen);
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"A.GIF"});
  EXPECT_EQ(Status(), Count(1));
}

TEST_F(CatalogTest, OpeningTheOpenCatalogueClosesItWithTheNoticeAndLoadsItAgain) {
  WriteCatalog("KAT.DBF", Live({"A.GIF", "B.GIF"}));
  Start();
  OpenCatalog("KAT");
  EXPECT_TRUE(watch.screens.empty());
  EXPECT_EQ(OpenCatalog("KAT"), "Die Datei C:\\KAT.DBF enthält     2 Datensätze.");
  ASSERT_EQ(watch.screens.size(), 1u);
  EXPECT_EQ(watch.delays[0], 1000u);
  EXPECT_NE(watch.screens[0].find("Meldung"), std::string::npos) << watch.screens[0];
  EXPECT_NE(watch.screens[0].find(" Die aktuelle Datenbank wird"), std::string::npos);
  EXPECT_NE(watch.screens[0].find("       geschlossen !"), std::string::npos);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A.GIF", "B.GIF"}));
  EXPECT_EQ(Status(), Count(2));
}

// Cancelling either file dialog leaves everything but refreshes the status
// text: with no catalogue it then reads the count 0.
TEST_F(CatalogTest, CancelLeavesTheCatalogueAndShowsTheCount) {
  WriteCatalog("KAT.DBF", Live({"A.GIF"}));
  Start();
  for (std::vector<const char*> keys : {std::vector<const char*>{"F3"}, {"Alt-D", "n"}}) {
    SCOPED_TRACE(keys.front());
    if (App().DatabaseOpen) App().CloseDatabase();
    EXPECT_EQ(Status(), kNoCatalogue);
    for (const char* key : keys) Term().Key(key);
    Term().Key("Esc").Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_FALSE(App().DatabaseOpen);
    EXPECT_EQ(Status(), Count(0));

    OpenCatalog("KAT");
    App().StatusText->SetText("");
    for (const char* key : keys) Term().Key(key);
    Term().Key("Esc").Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_TRUE(App().DatabaseOpen);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"A.GIF"});
    EXPECT_EQ(Status(), Count(1));
  }
}

// A table without a NAME field lists its live records with blank names.
TEST_F(CatalogTest, ATableWithoutNameListsBlankNames) {
  std::string bytes = CatalogImage({{"A.GIF"}, {"B.GIF", true}, {"C.GIF"}});
  bytes.replace(32, 5, "TITEL");  // the first descriptor's name, "NAME" and its 0
  WriteFile("FREMD.DBF", bytes);
  EXPECT_EQ(OpenCatalog("FREMD"), "Die Datei C:\\FREMD.DBF enthält     2 Datensätze.");
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 3}));
}

// Any directory entry counts, whatever its attributes.
TEST_F(CatalogTest, FileExistsFindsEntriesOfEveryKind) {
  WriteFile("KAT.DBF", "x");
  WriteFile(".versteckt.dbf", "x");  // hidden, presented under its alias
  WriteFile("NURLESEN.DBF", "x");
  chmod(HostPath("NURLESEN.DBF").c_str(), 0444);
  MakeDir("ORDNER.DBF");
  TCatalogApp& app = Start();
  struct TCase { const char* name; bool exists; };
  for (const TCase c : {TCase{"C:\\KAT.DBF", true}, {"C:\\VETP80~1.DBF", true},
                        {"C:\\NURLESEN.DBF", true}, {"C:\\ORDNER.DBF", true},
                        {"C:\\FEHLT.DBF", false}, {"C:\\FEHLT\\KAT.DBF", false}})
    EXPECT_EQ(app.FileExists(c.name), c.exists) << c.name;
}

TEST_F(CatalogTest, TwoEntriesOfOneNameAreListedByRecordNumber) {
  WriteCatalog("KAT.DBF", Live({"X.GIF", "A.GIF", "X.GIF"}));
  OpenCatalog("KAT");
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A.GIF", "X.GIF", "X.GIF"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{2, 1, 3}));
}

// A file that is no table at all is refused with an error box, and no
// catalogue stays open (the one open before is closed first).
TEST_F(CatalogTest, AFileThatIsNoTableIsRefusedAndNothingIsOpen) {
  std::string shortHeader = CatalogImage(Live({"A.GIF"}));
  shortHeader[8] = 20;  // header length below the 33 bytes of a table without fields
  shortHeader[9] = 0;
  struct TCase { const char* what; std::string bytes; };
  const TCase cases[] = {
      {"text", "Kein Katalog, nur Text.\r\n"},
      {"empty", ""},
      {"header length", shortHeader},
  };
  WriteCatalog("KAT.DBF", Live({"A.GIF"}));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("KAPUTT.DBF", c.bytes);
    OpenCatalog("KAT");
    ASSERT_TRUE(App().DatabaseOpen);
    std::string box, title;
    ScriptOpenAndConfirm("KAPUTT", &box, &title);
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(box, "Kann C:\\KAPUTT.DBF nicht öffnen !");
    EXPECT_FALSE(App().DatabaseOpen);
    EXPECT_TRUE(ListedNames().empty());
    EXPECT_EQ(Status(), Count(0));
    // Commands that need a catalogue refuse again.
    Term().Key("F4");
    Term().Checkpoint([&] { box = ModalText(); });
    Term().Key("Enter").Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(box, "Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !");
  }
}

// A header that announces more records than the file holds: only the records
// that can be read are listed, each under its own number.
TEST_F(CatalogTest, RecordsTheFileDoesNotHoldAreNotListed) {
  std::string bytes = CatalogImage(Live({"A.GIF", "B.GIF", "C.GIF", "D.GIF"}), /*announced=*/6);
  bytes.resize(321 + 3 * 162 + 50);  // record 4 cut short, 5 and 6 missing
  WriteFile("KURZ.DBF", bytes);
  EXPECT_EQ(OpenCatalog("KURZ"), "Die Datei C:\\KURZ.DBF enthält     3 Datensätze.");
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A.GIF", "B.GIF", "C.GIF"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 2, 3}));
}

// Above 32,767 records: every record an entry line can name (up to 65,535)
// is visited; none past it is listed under a wrapped-around number.
TEST_F(CatalogTest, LargeTablesAreListedUpToTheLastRecordALineCanName) {
  std::vector<TRecord> records(70000, TRecord{"", true});
  for (int n : {3, 40000, 65534, 65535, 65536, 70000}) records[n - 1] = {"R" + std::to_string(n)};
  WriteCatalog("RIESIG.DBF", records);
  EXPECT_EQ(OpenCatalog("RIESIG"), "Die Datei C:\\RIESIG.DBF enthält     4 Datensätze.");
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"R3", "R40000", "R65534", "R65535"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{3, 40000, 65534, 65535}));
}

TEST(CatalogLimits, LastListableRecord) {
  struct TCase { int32_t count, last; };
  for (const TCase c : {TCase{0, 0}, {-5, 0}, {1, 1}, {32767, 32767}, {32768, 32768},
                        {65535, 65535}, {65536, 65535}, {INT32_MAX, 65535}})
    EXPECT_EQ(LastListableRecord(c.count), c.last) << c.count;
}

// Permissions, as an unprivileged user: a catalogue in a directory that may
// only be read opens and lists; a file that may not be read is refused.
TEST(CatalogPermissions, ReadOnlyCatalogueListsAndUnreadableFileIsRefused) {
  TSharedDir shared;
  shared.Write("KAT.DBF", CatalogImage(Live({"B.GIF", "A.GIF"})), 0644);
  shared.Write("GESPERRT.DBF", CatalogImage(Live({"C.GIF"})), 0000);
  const int status = RunUnprivileged([&] {
    TCatalogHarness h;
    h.AddDrive('D', shared.path);
    EXPECT_EQ(h.OpenCatalog("D:\\KAT"), "Die Datei D:\\KAT.DBF enthält     2 Datensätze.");
    EXPECT_TRUE(h.App().DatabaseOpen);
    EXPECT_EQ(h.ListedNames(), (std::vector<std::string>{"A.GIF", "B.GIF"}));

    std::string box;
    h.ScriptOpen("D:\\GESPERRT");
    h.Term().Checkpoint([&] { box = h.ModalText(); }).Key("Enter").Wait(0);
    EXPECT_EQ(h.Run(), TRunEnd::MainLoop);
    EXPECT_EQ(box, "Kann D:\\GESPERRT.DBF nicht öffnen !");
    EXPECT_FALSE(h.App().DatabaseOpen);
  });
  if (status == kNoUnprivilegedUser) GTEST_SKIP() << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace cattest
