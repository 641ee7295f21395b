// "ASCII-Import": lines into entries, the line ends of other systems, the
// limits, and the failures.
#include "entry/entryline.h"
#include "exchange_fixture.h"
#include "support/samefile.h"
#include "tv/listbox.h"

namespace xtest {
namespace {

using TextImportTest = ExchangeTest;

constexpr const char* kLines =
    "SONNE.GIF,\\BILDER,45123,URLAUB92,KISTE 3,640x480,256,GIF87a,Abend am See\r\n"
    "SIEBEN.GIF,\\BILDER,1,2,3,4,5,GIF\r\n"  // 7 commas: skipped
    "\r\n"
    "LANGERNAME20ZEICHEN!,\\D,1,V,B,1x1,2,GIF,Rot,Gelb\r\n"
    "  BLANK.PCX,,,,,,,,";  // the last line without its line end

TEST_F(TextImportTest, ImportsEverySuitableLineThroughTheMenu) {
  OpenWith({Row("ALT.GIF"), Row("WEG.GIF", "", true)});
  WriteFile("EIN.TXT", kLines);
  std::string title;
  Term().Key("Alt-P").Type("i").Checkpoint([&] { title = ModalTitle(); });
  AnswerFileDialog("EIN.TXT");
  AnswerBox();
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(title, "Datei laden");
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei enthält jetzt    4 Datensätze."});
  EXPECT_EQ(titles, std::vector<std::string>{"Information"});
  EXPECT_EQ(Status(), "4 Dateien in der Datenbank.");
  EXPECT_EQ(App().EntryListBox->range, 4);

  // The entry lines carry the records' own numbers (record 2 is deleted)
  // and the whole name; the table holds it cut to 12.
  EXPECT_EQ(ListedNames(),
            (std::vector<std::string>{"  BLANK.PCX", "ALT.GIF", "LANGERNAME20ZEICHEN!", "SONNE.GIF"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{5, 1, 4, 3}));
  const std::vector<TRow> records = ReadRecords("C:\\KAT.DBF");
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[2], (TRow{{"SONNE.GIF", "\\BILDER", "45123", "URLAUB92", "KISTE 3", "640x480",
                               "256", "GIF87a", "Abend am See"}}));
  EXPECT_EQ(records[3], (TRow{{"LANGERNAME20", "\\D", "1", "V", "B", "1x1", "2", "GIF", "Rot"}}));
  EXPECT_EQ(records[4], (TRow{{"  BLANK.PCX"}}));
}

// Export, then import into an empty catalogue: the same entries.
TEST_F(TextImportTest, AnExportedFileImportsAsTheSameEntries) {
  const std::vector<TRow> rows = {
      Row("SONNE.GIF", "Abend am See"),
      {{"  LEER.PCX", "\\", "", "", "", "", "", "PCX", ""}},
      {{"M\x9AHLE.BMP", "\\BILDER\\\x8E" "RGER", "  99", "DISK\xE1", "", "1x1", "2", "BMP", "\x84\x94\x81"}},
  };
  MakeCatalogue("C:\\LEER.DBF", {});
  OpenWith(rows);
  App().ExportTextFile("C:\\RUND.TXT");
  OpenCatalog("LEER");
  AnswerBox();
  App().ImportTextFile("C:\\RUND.TXT");
  std::vector<TRow> back = ReadRecords("C:\\LEER.DBF");
  EXPECT_EQ(back, rows);
  EXPECT_EQ(App().EntryList->Count(), 3);
}

// Files of Linux editors (LF) and of other systems (lone CR) import like
// CR LF files; a Ctrl-Z ends the file.
TEST_F(TextImportTest, LineEndsOfOtherSystemsAndCtrlZ) {
  struct TCase {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"LF", "A.GIF,,,,,,,,\nB.GIF,,,,,,,,\n"},
      {"CR", "A.GIF,,,,,,,,\rB.GIF,,,,,,,,\r"},
      {"mixed", "A.GIF,,,,,,,,\r\nB.GIF,,,,,,,,\n\r\n"},
      {"Ctrl-Z", std::string("A.GIF,,,,,,,,\r\nB.GIF,,,,,,,,\r\n\x1A") + "C.GIF,,,,,,,,\r\n"},
  };
  OpenWith({});
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    App().EmergencyClose();  // the open catalogue is not written over
    MakeCatalogue("C:\\KAT.DBF", {});
    OpenCatalog("KAT");
    WriteFile("EIN.TXT", c.bytes);
    boxes.clear();
    AnswerBox();
    App().ImportTextFile("C:\\EIN.TXT");
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A.GIF", "B.GIF"}));
    EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei enthält jetzt    2 Datensätze."});
  }
}

TEST_F(TextImportTest, EmptyFileMissingFileAndCancel) {
  OpenWith({Row("ALT.GIF")});
  WriteFile("LEER.TXT", "");
  AnswerBox();
  App().ImportTextFile("C:\\LEER.TXT");
  AnswerBox();
  App().ImportTextFile("C:\\FEHLT.TXT");
  EXPECT_EQ(boxes, (std::vector<std::string>{"Die Datei enthält jetzt    1 Datensätze.",
                                             "Kann C:\\FEHLT.TXT nicht öffnen !"}));
  EXPECT_EQ(titles, (std::vector<std::string>{"Information", "Error"}));

  // Cancelling imports nothing but still shows the count.
  App().StatusText->SetText("");
  Term().Key("Esc");
  App().TextImport();
  EXPECT_EQ(Status(), "1 Dateien in der Datenbank.");
  EXPECT_EQ(ReadRecords("C:\\KAT.DBF").size(), 1u);
}

// At most 10000 entries are listed after an import: the lines beyond are
// read and passed over, and the count shows the limit.
TEST_F(TextImportTest, StopsTakingLinesAtTenThousandEntries) {
  OpenWith({Row("ALT.GIF")});
  for (int i = 0; i < 9997; ++i) App().EntryList->Insert(MakeEntryLine("X" + std::to_string(i), 1));
  WriteFile("EIN.TXT", "A,,,,,,,,\r\nB,,,,,,,,\r\nC,,,,,,,,\r\nD,,,,,,,,\r\n");
  AnswerBox();
  App().ImportTextFile("C:\\EIN.TXT");
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei enthält jetzt10000 Datensätze."});
  EXPECT_EQ(App().EntryList->Count(), 10000);
  EXPECT_EQ(ReadRecords("C:\\KAT.DBF").size(), 3u);  // A and B
}

// No entry line can carry a record number beyond 65535: the import stops
// there with the program's message and keeps what it stored.
TEST_F(TextImportTest, StopsWhereRecordNumbersWouldNotFitAnEntryLine) {
  OpenWith({Row("ALT.GIF")});
  App().DatabaseTable->RecordCount = 65534;  // as if the table held that many
  WriteFile("EIN.TXT", "A,,,,,,,,\r\nB,,,,,,,,\r\nC,,,,,,,,\r\n");
  AnswerBox();
  AnswerBox();
  App().ImportTextFile("C:\\EIN.TXT");
  EXPECT_EQ(boxes, (std::vector<std::string>{"Nicht mehr Datensätze erlaubt !",
                                             "Die Datei enthält jetzt    2 Datensätze."}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{65535, 1}));
}

// A record the disk cannot take ends the import with the message; the
// entries stored before stay stored and listed.
TEST_F(TextImportTest, AFullDiskStopsTheImportAndKeepsWhatWasStored) {
  OpenWith({Row("ALT.GIF")});
  std::string lines;
  for (int i = 0; i < 10; ++i) lines += "P" + std::to_string(i) + ".GIF,\\D,,,,,,,\r\n";
  WriteFile("EIN.TXT", lines);
  const uint64_t room = ReadFile("KAT.DBF").size() + 3 * 162;
  AnswerBox();
  AnswerBox();
  {
    TDiskFull full(room);
    App().ImportTextFile("C:\\EIN.TXT");
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{"Kann Datensatz nicht speichern !",
                                             "Die Datei enthält jetzt    4 Datensätze."}));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ALT.GIF", "P0.GIF", "P1.GIF", "P2.GIF"}));
  EXPECT_EQ(App().EntryListBox->range, 4);
  OpenCatalog("KAT");  // closes (header written) and loads again
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ALT.GIF", "P0.GIF", "P1.GIF", "P2.GIF"}));
  const std::string dump = cattest::DbfreadDump(HostPath("KAT.DBF"));
  EXPECT_NE(dump.find("COUNT 4\n"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("DELETED"), std::string::npos) << dump;
}

// The open catalogue is never read into itself, under whatever name: the
// import cannot open the name, and nothing changes. A link to another file
// is read as that file; a dangling one cannot be opened.
TEST_F(TextImportTest, TheOpenCatalogueUnderAnyNameIsNotReadIntoItself) {
  OpenWith({Row("ALT.GIF", "mit, Komma, und, noch, mehr, Kommas, als, acht, Stück")});
  testsupport::TOutsideFile outside;
  std::vector<testsupport::TSpelling> sources = testsupport::SameFileSpellings(*this, "KAT", "DBF");
  testsupport::PlantLink(*this, "DANGLING.TXT", outside.Missing());
  sources.push_back({"dangling link", "C:\\DANGLING.TXT"});
  const std::string catalogue = ReadFile("KAT.DBF");
  for (const testsupport::TSpelling& source : sources) {
    SCOPED_TRACE(source.what);
    boxes.clear();
    AnswerBox();
    App().ImportTextFile(source.dosPath);
    EXPECT_EQ(boxes, std::vector<std::string>{"Kann " + source.dosPath + " nicht öffnen !"});
    EXPECT_EQ(ReadFile("KAT.DBF"), catalogue);
    EXPECT_EQ(App().EntryList->Count(), 1);
  }
  EXPECT_FALSE(outside.MissingMade());

  WriteFile("ANDERE.TXT", "NEU.GIF,\\,,,,,,,\r\n");
  testsupport::PlantLink(*this, "LINK.TXT", HostPath("ANDERE.TXT"));
  boxes.clear();
  AnswerBox();
  App().ImportTextFile("C:\\LINK.TXT");
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei enthält jetzt    2 Datensätze."});
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ALT.GIF", "NEU.GIF"}));
}

}  // namespace
}  // namespace xtest
