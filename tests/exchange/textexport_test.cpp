// "ASCII-Export": the file dialog, the lines written, and the failures.
#include <cstdio>

#include "exchange_fixture.h"
#include "support/namerace.h"
#include "support/samefile.h"

namespace xtest {
namespace {

using TextExportTest = ExchangeTest;

const std::vector<TRow> kThree = {
    Row("SONNE.GIF", "Abend am See"),
    Row("MOND.GIF", "", /*deleted=*/true),
    {{"  LEER.PCX", "\\", "", "", "", "", "", "PCX", "Rot, Gelb"}},
};

const char* const kThreeLines =
    "SONNE.GIF,\\BILDER\\SON,1234,URLAUB92,KISTE 1,640x480,256,GIF87a,Abend am See\r\n"
    "MOND.GIF,\\BILDER\\MON,1234,URLAUB92,KISTE 1,640x480,256,GIF87a,\r\n"
    "  LEER.PCX,\\,,,,,,PCX,Rot, Gelb\r\n";

TEST_F(TextExportTest, WritesEveryRecordInRecordOrderThroughTheMenu) {
  OpenWith(kThree);
  const std::string before = ReadFile("KAT.DBF");
  std::string title;
  Term().Key("Alt-P").Type("x").Checkpoint([&] { title = ModalTitle(); });
  AnswerFileDialog("AUSGABE");
  // No message after a good export: the script ends in the main loop.
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(title, "ASCII-Export");
  EXPECT_EQ(ReadFile("AUSGABE.TXT"), kThreeLines);
  EXPECT_EQ(ReadFile("KAT.DBF"), before);
  EXPECT_EQ(Status(), "2 Dateien in der Datenbank.");

  // Python's csv module reads the nine fields of lines without commas in
  // their values.
  const std::string command =
      "/usr/bin/python3 -c \"import csv,sys; rows=list(csv.reader(open(sys.argv[1], "
      "encoding='cp437', newline=''))); sys.exit(0 if [len(r) for r in rows]==[9,9,10] and "
      "rows[1][8]=='' and rows[0][0]=='SONNE.GIF' else 1)\" '" +
      HostPath("AUSGABE.TXT") + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(TextExportTest, OverwritesAnExistingFileAndCancelWritesNothing) {
  OpenWith(kThree);
  WriteFile("ALT.TXT", std::string(100000, 'x'));
  AnswerFileDialog("ALT");
  App().TextExport();
  EXPECT_EQ(ReadFile("ALT.TXT"), kThreeLines);

  Term().Key("Esc");
  App().TextExport();
  EXPECT_FALSE(FileExists("NEU.TXT"));
  EXPECT_EQ(Run(), TRunEnd::MainLoop);  // no box was left open
}

TEST_F(TextExportTest, AFileThatCannotBeCreatedIsReported) {
  OpenWith(kThree);
  AnswerBox();
  App().ExportTextFile("C:\\FEHLT\\AUS.TXT");
  EXPECT_EQ(boxes, std::vector<std::string>{"Kann die Datei C:\\FEHLT\\AUS.TXT nicht öffnen !"});
  EXPECT_EQ(titles, std::vector<std::string>{"Error"});
}

// The disk fills after the first bytes: with a few lines the failure shows
// when the file is closed, with many while lines are written. The lines
// written before stay, the catalogue is only read.
TEST_F(TextExportTest, AFullDiskIsReportedAndKeepsTheLinesWritten) {
  std::vector<TRow> many;
  for (int i = 0; i < 1500; ++i) many.push_back(Row("P" + std::to_string(i) + ".GIF", "lang genug"));
  for (const auto& rows : {kThree, many}) {
    SCOPED_TRACE(rows.size());
    if (Started()) App().EmergencyClose();  // the open catalogue is not written over
    MakeCatalogue("C:\\KAT.DBF", rows);
    if (!Started()) Start();
    OpenCatalog("KAT");
    const std::string before = ReadFile("KAT.DBF");
    App().ExportTextFile("C:\\GANZ.TXT");
    boxes.clear();
    AnswerBox();
    {
      TDiskFull full(100);
      App().ExportTextFile("C:\\AUS.TXT");
    }
    EXPECT_EQ(boxes, std::vector<std::string>{"Fehler beim Schreiben der Datei C:\\AUS.TXT !"});
    const std::string written = ReadFile("AUS.TXT");
    EXPECT_EQ(written.size(), 100u);
    EXPECT_EQ(written, ReadFile("GANZ.TXT").substr(0, 100));
    EXPECT_EQ(ReadFile("KAT.DBF"), before);
    EXPECT_EQ(App().EntryList->Count(), static_cast<int>(rows.size()) - (rows.size() == 3 ? 1 : 0));
  }
}

// The export never writes into the open catalogue or the form file, under
// whatever name it reaches them, nor through a link planted under the name
// it is given: every file stays as it was, nothing is made where a dangling
// link points, and the export says it cannot open the name.
TEST_F(TextExportTest, TheCatalogueAndTheFormUnderAnyNameAndPlantedLinksAreRefused) {
  OpenWith(kThree);
  WriteFile("LISTE.FRM", "#NAM12L\r\n");
  App().FormFileName = "C:\\LISTE.FRM";
  testsupport::TOutsideFile outside;
  const std::string catalogue = ReadFile("KAT.DBF"), form = ReadFile("LISTE.FRM");
  for (const testsupport::TSpelling& target : testsupport::RefusedTargets(*this, outside)) {
    SCOPED_TRACE(target.what);
    boxes.clear();
    AnswerBox();
    App().ExportTextFile(target.dosPath);
    EXPECT_EQ(boxes, std::vector<std::string>{"Kann die Datei " + target.dosPath + " nicht öffnen !"});
    EXPECT_EQ(ReadFile("KAT.DBF"), catalogue);
    EXPECT_EQ(ReadFile("LISTE.FRM"), form);
    EXPECT_EQ(outside.Bytes(), "keep");
    EXPECT_FALSE(outside.MissingMade());
  }
  // The catalogue is still whole and open, and a file of its own is written.
  EXPECT_EQ(App().EntryList->Count(), 2);
  App().ExportTextFile("C:\\AUS.TXT");
  EXPECT_EQ(ReadFile("AUS.TXT"), kThreeLines);
}

// The export's name flips between nothing, a hard link to the open
// catalogue and a symbolic link to it while the export runs: whatever the
// open finds there, the catalogue keeps every byte, and a name that is
// refused gets the export's own message.
TEST_F(TextExportTest, ANameSwappedForTheCatalogueNeverReachesIt) {
  std::vector<TRow> rows;
  for (int i = 0; i < 40; ++i) rows.push_back(Row("P" + std::to_string(i) + ".GIF", "Rennen"));
  OpenWith(rows);
  const std::string before = ReadFile("KAT.DBF");
  std::vector<std::string> texts;
  const testsupport::TRaceResult race = testsupport::RaceWriter(
      HostPath("RACE.TXT"), HostPath("KAT.DBF"), 150, std::chrono::seconds(20),
      [&] {
        const std::string text = TextOfBoxIfShown([&] { App().ExportTextFile("C:\\RACE.TXT"); });
        if (!text.empty()) texts.push_back(text);
      },
      [&] { return ReadFile("KAT.DBF") == before; });
  EXPECT_EQ(race.firstHit, 0) << "the catalogue was hit in run " << race.firstHit << " of " << race.runs;
  for (const std::string& text : texts) EXPECT_EQ(text, "Kann die Datei C:\\RACE.TXT nicht öffnen !");
  EXPECT_EQ(App().EntryList->Count(), 40);
}

}  // namespace
}  // namespace xtest
