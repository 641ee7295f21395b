// Creating a catalogue ("~N~eue Datenbank") and closing one (F2, and at once
// when the program is ended from outside).
#include <string>
#include <vector>

#include "catalog_fixture.h"
#include "support/namerace.h"

namespace cattest {
namespace {

constexpr const char* kNoCatalogue = "Keine Datenbank geladen.";

// Where NewMessageWindow's two lines stand on the screen: the window at
// (21,5) on the desktop, which begins on line 1; the texts at (6,2), (6,3).
constexpr int kNoticeX = 21 + 6, kNoticeY = 1 + 5 + 2;

std::string NoticeLine(const std::string& screen, int line) {
  size_t start = 0;
  for (int y = 0; y < kNoticeY + line; ++y) start = screen.find('\n', start) + 1;
  const std::string row = screen.substr(start, screen.find('\n', start) - start);
  // Columns count characters: skip kNoticeX UTF-8 characters.
  size_t pos = 0;
  for (int x = 0; x < kNoticeX && pos < row.size(); ++x) {
    ++pos;
    while (pos < row.size() && (static_cast<unsigned char>(row[pos]) & 0xC0) == 0x80) ++pos;
  }
  std::string text = row.substr(pos, 29);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

TEST_F(CatalogTest, NewCatalogueIsCreatedEmptyAndOpen) {
  struct TCase { const char* typed; const char* file; };
  const TCase cases[] = {{"NEU", "NEU.DBF"}, {"BILDER.TXT", "BILDER.TXT"}};
  Start();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.typed);
    watch.screens.clear();
    std::string statusDuringNotice;
    Term().Key("Alt-D").Key("n").Type(c.typed).Key("Enter").Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    const std::string path = std::string("C:\\") + c.file;
    ASSERT_TRUE(FileExists(c.file));
    const std::string bytes = ReadFile(c.file);
    EXPECT_EQ(bytes.size(), 322u);
    EXPECT_EQ(HeaderCount(bytes), 0u);
    EXPECT_EQ(HeaderDate(bytes), (TDate{1995, 6, 12}));  // the virtual clock's today
    std::string expected = "DATE 1995-06-12\nCOUNT 0\n";
    for (const char* f : {"NAME C 12", "DIR C 65", "VOLUME C 11", "BOX C 11", "SIZE C 8",
                          "RES C 9", "COLORS C 5", "TYPE C 10", "REMARK C 30"})
      expected += std::string("FIELD ") + f + " 0\n";
    EXPECT_EQ(DbfreadDump(HostPath(c.file)), expected);
    // The notice for one second: the path above "wird neu erstellt !".
    ASSERT_FALSE(watch.screens.empty());
    const std::string& notice = watch.screens.back();
    EXPECT_EQ(watch.delays.back(), 1000u);
    EXPECT_EQ(NoticeLine(notice, 0), path) << notice;
    EXPECT_EQ(NoticeLine(notice, 1), "wird neu erstellt !") << notice;
    EXPECT_NE(notice.find(kNoCatalogue), std::string::npos) << notice;
    EXPECT_TRUE(App().DatabaseOpen);
    EXPECT_EQ(App().DatabaseFileName, path);
    EXPECT_EQ(Status(), "0 Dateien in der Datenbank.");
  }
}

// Over the open catalogue: it is closed first (its notice), then truncated.
TEST_F(CatalogTest, CreatingOverTheOpenCatalogueClosesItFirst) {
  WriteCatalog("KAT.DBF", Live({"A.GIF", "B.GIF"}));
  Start();
  OpenCatalog("KAT");
  Term().Key("Alt-D").Key("n").Type("KAT").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ASSERT_EQ(watch.screens.size(), 2u);
  EXPECT_EQ(NoticeLine(watch.screens[0], 0), " Die aktuelle Datenbank wird");
  EXPECT_EQ(NoticeLine(watch.screens[0], 1), "       geschlossen !");
  EXPECT_EQ(NoticeLine(watch.screens[1], 0), "C:\\KAT.DBF");
  EXPECT_EQ(NoticeLine(watch.screens[1], 1), "wird neu erstellt !");
  EXPECT_EQ(ReadFile("KAT.DBF").size(), 322u);
  EXPECT_TRUE(App().DatabaseOpen);
  EXPECT_TRUE(ListedNames().empty());
  EXPECT_EQ(App().EntryListBox->range, 0);
}

// A file that cannot be created is reported, and no catalogue is open: the
// entries that would follow have nowhere to go.
TEST_F(CatalogTest, ACatalogueThatCannotBeCreatedIsReportedAndNothingIsOpen) {
  WriteCatalog("KAT.DBF", Live({"A.GIF"}));
  TCatalogApp& app = Start();
  OpenCatalog("KAT");
  std::string box, title;
  Term().Checkpoint([&] {
    box = ModalText();
    title = ModalTitle();
  });
  Term().Key("Enter");
  app.CreateDatabase("C:\\FEHLT\\NEU.DBF");
  EXPECT_EQ(title, "Error");
  EXPECT_EQ(box, "Kann C:\\FEHLT\\NEU.DBF nicht anlegen !");
  EXPECT_FALSE(app.DatabaseOpen);
  EXPECT_TRUE(ListedNames().empty());
  EXPECT_EQ(Status(), kNoCatalogue);
  EXPECT_EQ(ReadFile("KAT.DBF"), CatalogImage(Live({"A.GIF"})));  // closed untouched
}

// The new catalogue's name flips between nothing, a hard link to the form
// file and a symbolic link to it while catalogues are made: whatever the
// open finds there, the form keeps every byte, and a refused name gets the
// create's own message.
TEST_F(CatalogTest, ANewCatalogueSwappedForTheFormNeverReachesIt) {
  WriteFile("LISTE.FRM", "#NAM12L\r\n");
  TCatalogApp& app = Start();
  app.FormFileName = "C:\\LISTE.FRM";
  std::vector<std::string> texts;
  const testsupport::TRaceResult race = testsupport::RaceWriter(
      HostPath("RACE.DBF"), HostPath("LISTE.FRM"), 100, std::chrono::seconds(20),
      [&] {
        const std::string text = TextOfBoxIfShown([&] { app.CreateDatabase("C:\\RACE.DBF"); });
        if (!text.empty()) texts.push_back(text);
      },
      [&] { return ReadFile("LISTE.FRM") == "#NAM12L\r\n"; });
  EXPECT_EQ(race.firstHit, 0) << "the form was hit in run " << race.firstHit << " of " << race.runs;
  for (const std::string& text : texts) EXPECT_EQ(text, "Kann C:\\RACE.DBF nicht anlegen !");
}

TEST_F(CatalogTest, F2ClosesWithTheNotice) {
  WriteCatalog("KAT.DBF", Live({"A.GIF", "B.GIF"}));
  Start();
  OpenCatalog("KAT");
  Term().Key("F2").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ASSERT_EQ(watch.screens.size(), 1u);
  EXPECT_EQ(watch.delays[0], 1000u);
  EXPECT_EQ(NoticeLine(watch.screens[0], 0), " Die aktuelle Datenbank wird");
  EXPECT_EQ(NoticeLine(watch.screens[0], 1), "       geschlossen !");
  EXPECT_FALSE(App().DatabaseOpen);
  EXPECT_TRUE(ListedNames().empty());
  EXPECT_EQ(App().EntryListBox->range, 0);
  EXPECT_EQ(Status(), kNoCatalogue);
  ExpectNotOnScreen("Meldung");
  ExpectNotOnScreen("A.GIF");
  // A table that was only read keeps its header as it was.
  EXPECT_EQ(ReadFile("KAT.DBF"), CatalogImage(Live({"A.GIF", "B.GIF"})));

  // Nothing open: F2 shows nothing and leaves the status text standing.
  App().ShowEntryCount();
  Term().Key("F2").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(watch.screens.size(), 1u);
  EXPECT_EQ(Status(), "0 Dateien in der Datenbank.");
}

// The way out of a terminating signal: the changed table's header gets
// today's date and the count, without notice or wait.
TEST_F(CatalogTest, EmergencyCloseWritesTheHeaderAtOnce) {
  WriteCatalog("KAT.DBF", Live({"A.GIF", "B.GIF"}));
  TCatalogApp& app = Start();
  OpenCatalog("KAT");
  DbfAppendBlank(*app.DatabaseTable);
  DbfSetField(*app.DatabaseTable, "NAME", "NEU.GIF");
  const std::string before = ReadFile("KAT.DBF");
  EXPECT_EQ(HeaderDate(before), (TDate{1990, 1, 2}));
  app.EmergencyClose();
  EXPECT_TRUE(watch.screens.empty());
  EXPECT_FALSE(app.DatabaseOpen);
  EXPECT_TRUE(ListedNames().empty());
  const std::string after = ReadFile("KAT.DBF");
  EXPECT_EQ(HeaderCount(after), 3u);
  EXPECT_EQ(HeaderDate(after), (TDate{1995, 6, 12}));
  EXPECT_EQ(RecordName(after, 3), "NEU.GIF");
  // Nothing left to close at the end.
  app.CloseDatabase();
  EXPECT_TRUE(watch.screens.empty());
}

}  // namespace
}  // namespace cattest
