// The output run: its checks in their order, the report file, the criteria
// dialog, the printer and the screen, and failures while writing.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "report/viewer.h"
#include "report_fixture.h"
#include "support/childrun.h"
#include "support/namerace.h"
#include "support/samefile.h"
#include "tv/desktop.h"
#include "tv/inputline.h"
#include "tv/listbox.h"
#include "tv/program.h"

namespace reporttest {
namespace {

const std::vector<TEntry> kThree = {
    {.name = "ZEBRA.GIF", .size = "300", .type = "GIF 89a"},
    {.name = "AFFE.PCX", .size = "100", .type = "PCX"},
    {.name = "MAUS.GIF", .size = "200", .type = "GIF 87a"},
};

constexpr const char* kLineForm = "#NAM12L#SIZ05R\r\n";

// The viewer windows on the desktop, front to back.
std::vector<TTextViewerWindow*> ViewerWindows() {
  std::vector<TTextViewerWindow*> windows;
  for (tv::TView* v : tv::TProgram::deskTop->Children())
    if (auto* w = dynamic_cast<TTextViewerWindow*>(v)) windows.push_back(w);
  return windows;
}

TEST_F(ReportTest, ChecksComeInTheirOrderAndTouchNothing) {
  Start();
  App().OutputDestination = OutputToFile;  // no file name, no form file
  EXPECT_EQ(OutputWithMessage(OutputScopeAll),
            "Es ist keine Datenbank geöffnet. Bitte öffnen Sie erst eine Datenbank (F3) !");
  OpenWith({});
  EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Es sind keine Daten in der Datenbank gespeichert !");

  OpenWith(kThree);
  App().OutputDestination = OutputToFile;
  EXPECT_EQ(OutputWithMessage(OutputScopeCurrent),
            "Sie müssen einen Dateinamen für die Ausgabedatei angeben !");
  for (uint16_t destination : {OutputToFile, OutputToPrinter, OutputToScreen}) {
    App().OutputDestination = destination;
    App().OutputFileName = "REPORT.TXT";
    EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Erst Formulardatei wählen !");
    App().FormFileName = "C:\\FEHLT.FRM";
    EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Kann Formulardatei nicht öffnen !");
    App().FormFileName.clear();
  }
  EXPECT_FALSE(FileExists("REPORT.TXT"));
  EXPECT_FALSE(WorkFileLeft());

  UseForm(kLineForm, OutputToFile, "KEIN\\REPORT.TXT");
  EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Kann Ausgabedatei nicht öffnen !");
  // Nor may the report overwrite the open catalogue or the form itself.
  const std::string catalogue = ReadFile("KAT.DBF");
  for (const char* name : {"kat.dbf", "C:\\LISTE.FRM"}) {
    UseForm(kLineForm, OutputToFile, name);
    EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Kann Ausgabedatei nicht öffnen !") << name;
  }
  EXPECT_EQ(ReadFile("KAT.DBF"), catalogue);
  EXPECT_EQ(ReadFile("LISTE.FRM"), kLineForm);
}

// A report file that is the open catalogue or the form, under whatever name
// it reaches them, or a link planted under the report's name, is refused
// before anything is made: every file stays as it was.
TEST_F(ReportTest, TheReportFileIsNeverTheCatalogueTheFormOrALink) {
  OpenWith(kThree);
  UseForm(kLineForm);
  testsupport::TOutsideFile outside;
  const std::string catalogue = ReadFile("KAT.DBF");
  for (const testsupport::TSpelling& name : testsupport::RefusedTargets(*this, outside)) {
    SCOPED_TRACE(name.what);
    App().OutputFileName = name.dosPath;
    EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Kann Ausgabedatei nicht öffnen !");
    EXPECT_EQ(ReadFile("KAT.DBF"), catalogue);
    EXPECT_EQ(ReadFile("LISTE.FRM"), kLineForm);
    EXPECT_EQ(outside.Bytes(), "keep");
    EXPECT_FALSE(outside.MissingMade());
  }
}

// The work file of a report to the screen is made anew: a link under its
// name to the catalogue or the form (soft or hard) is refused, as above;
// whatever else stands there (a link elsewhere or to nothing, a FIFO, a
// file left over) goes, never what a link points to, and the report is
// shown.
TEST_F(ReportTest, TheWorkFileIsMadeAnewAndNeverThroughALink) {
  OpenWith(kThree);
  UseForm(kLineForm, OutputToScreen);
  testsupport::TOutsideFile outside;
  const std::string work = HostPath(WorkFileName);
  struct TCase {
    const char* what;
    std::function<void()> plant;
    bool refused;
  };
  const TCase cases[] = {
      {"link to the catalogue", [&] { testsupport::PlantLink(*this, WorkFileName, HostPath("KAT.DBF")); }, true},
      {"link to the form", [&] { testsupport::PlantLink(*this, WorkFileName, HostPath("LISTE.FRM")); }, true},
      {"hard link to the catalogue", [&] { ASSERT_EQ(::link(HostPath("KAT.DBF").c_str(), work.c_str()), 0); }, true},
      {"hard link to the form", [&] { ASSERT_EQ(::link(HostPath("LISTE.FRM").c_str(), work.c_str()), 0); }, true},
      {"link to another file", [&] { testsupport::PlantLink(*this, WorkFileName, outside.Path()); }, false},
      {"dangling link", [&] { testsupport::PlantLink(*this, WorkFileName, outside.Missing()); }, false},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(work.c_str(), 0600), 0); }, false},
      {"file left over", [&] { WriteFile(WorkFileName, "alter Inhalt"); }, false},
  };
  const std::string catalogue = ReadFile("KAT.DBF");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    ::unlink(work.c_str());
    c.plant();
    const size_t windows = ViewerWindows().size();
    if (c.refused) {
      EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Kann Ausgabedatei nicht öffnen !");
      EXPECT_EQ(ViewerWindows().size(), windows);
    } else {
      App().OutputRun(OutputScopeAll);
      ASSERT_EQ(ViewerWindows().size(), windows + 1);
      EXPECT_EQ(ViewerWindows().back()->Viewer()->Lines().size(), 3u);
      EXPECT_FALSE(WorkFileLeft());
    }
    EXPECT_EQ(ReadFile("KAT.DBF"), catalogue);
    EXPECT_EQ(ReadFile("LISTE.FRM"), kLineForm);
    EXPECT_EQ(outside.Bytes(), "keep");
    EXPECT_FALSE(outside.MissingMade());
  }
  ::unlink(work.c_str());
}

// The report's name flips between nothing, a hard link to the open
// catalogue and a symbolic link to it while reports are written: whatever
// the open finds there, the catalogue keeps every byte, and a refused name
// gets the report's own message.
TEST_F(ReportTest, AReportFileSwappedForTheCatalogueNeverReachesIt) {
  OpenWith(kThree);
  UseForm(kLineForm, OutputToFile, "C:\\RACE.TXT");
  const std::string before = ReadFile("KAT.DBF");
  std::vector<std::string> texts;
  const testsupport::TRaceResult race = testsupport::RaceWriter(
      HostPath("RACE.TXT"), HostPath("KAT.DBF"), 150, std::chrono::seconds(20),
      [&] {
        const std::string text = TextOfBoxIfShown([&] { App().OutputRun(OutputScopeAll); });
        if (!text.empty()) texts.push_back(text);
      },
      [&] { return ReadFile("KAT.DBF") == before; });
  EXPECT_EQ(race.firstHit, 0) << "the catalogue was hit in run " << race.firstHit << " of " << race.runs;
  for (const std::string& text : texts) EXPECT_EQ(text, "Kann Ausgabedatei nicht öffnen !");
  EXPECT_EQ(ReadFile("LISTE.FRM"), kLineForm);
}

TEST_F(ReportTest, TheFocusedEntryAndAllEntriesInListOrderOverwriteTheFile) {
  OpenWith(kThree);
  WriteFile("REPORT.TXT", std::string(5000, 'x'));
  UseForm("Datei: #NAM12L|#SIZ05R|\r\n\r\n");
  App().EntryListBox->FocusItem(1);  // AFFE, MAUS, ZEBRA: MAUS.GIF
  App().OutputRun(OutputScopeCurrent);
  EXPECT_EQ(Report(), "Datei: MAUS.GIF    |  200|\r\n\r\n");

  App().OutputRun(OutputScopeAll);
  EXPECT_EQ(Report(),
            "Datei: AFFE.PCX    |  100|\r\n\r\n"
            "Datei: MAUS.GIF    |  200|\r\n\r\n"
            "Datei: ZEBRA.GIF   |  300|\r\n\r\n");
  EXPECT_FALSE(WorkFileLeft());
  // The progress window is gone with the run.
  ExpectNotOnScreen("Datensatz");
}

TEST_F(ReportTest, EveryEntryReadsTheFormFromItsFirstLine) {
  OpenWith(kThree);
  // Line ends of every kind; Ctrl-Z ends the form.
  UseForm("a #NAM00L\nb\rc #TYP00L\r\n\x1A" "danach\r\n");
  App().OutputRun(OutputScopeAll);
  EXPECT_EQ(Report(),
            "a AFFE.PCX\r\nb\r\nc PCX\r\n"
            "a MAUS.GIF\r\nb\r\nc GIF 87a\r\n"
            "a ZEBRA.GIF\r\nb\r\nc GIF 89a\r\n");
  // An empty form gives an empty report.
  UseForm("");
  App().OutputRun(OutputScopeAll);
  EXPECT_TRUE(FileExists("REPORT.TXT"));
  EXPECT_EQ(Report(), "");
}

TEST_F(ReportTest, AFormChangedBetweenEntriesIsRenderedAsItNowReads) {
  OpenWith(kThree);
  UseForm("#NAM00L|#SIZ05R\r\n");
  TDbfTable& table = *App().DatabaseTable;
  // Values that push this line beyond 255 characters cut it where the line
  // read as a whole cuts it.
  const std::string wide = "#NAM99L#SIZ99L#NAM99L#NAM99Lend";
  {
    TReportFiles files;
    ASSERT_EQ(files.form.Open(kForm), 0);
    ASSERT_EQ(files.report.Create("C:\\R.TXT"), 0);
    EXPECT_EQ(RenderForm(table, 1, files), TRenderStatus::Ok);
    UseForm("#TYP00L\r\n#NAM00L|#SIZ05R\r\nx");  // written over in place
    EXPECT_EQ(RenderForm(table, 2, files), TRenderStatus::Ok);
    UseForm("");
    EXPECT_EQ(RenderForm(table, 3, files), TRenderStatus::Ok);
    UseForm(wide);
    EXPECT_EQ(RenderForm(table, 1, files), TRenderStatus::Ok);
    EXPECT_EQ(RenderForm(table, 3, files), TRenderStatus::Ok);
    ASSERT_EQ(files.report.Close(), 0);
  }
  std::string pushed[2];
  for (int n : {1, 3}) {
    DbfGoto(table, n);
    pushed[n / 2] = RenderFormLine(wide, FormEntryOf(table));
  }
  EXPECT_EQ(pushed[0].size(), 255u);
  EXPECT_EQ(Report("R.TXT"), "ZEBRA.GIF|  300\r\nPCX\r\nAFFE.PCX|  100\r\nx\r\n" + pushed[0] + "\r\n" +
                                 pushed[1] + "\r\n");
}

TEST_F(ReportTest, AFormOfMoreThan64KiBIsRenderedInFull) {
  OpenWith(kThree);
  std::string filler;
  for (int i = 0; i < 700; ++i) filler += std::string(99, 'x') + "\r\n";
  UseForm("#NAM00L\r\n" + filler + "#SIZ05R");
  App().OutputRun(OutputScopeAll);
  EXPECT_EQ(Report(), "AFFE.PCX\r\n" + filler + "  100\r\n" + "MAUS.GIF\r\n" + filler + "  200\r\n" +
                          "ZEBRA.GIF\r\n" + filler + "  300\r\n");
}

TEST_F(ReportTest, CriteriaGoOutInRecordOrderAndAreShownAgain) {
  OpenWith(kThree);
  UseForm(kLineForm);
  std::string title, shownType;
  Term()
      .Checkpoint([&] {
        title = ModalTitle();
        shownType = App().SearchCriteria.Type.Str();
      })
      .Key("Alt-G")
      .Type("GIF")
      .Key("Enter");
  App().OutputRun(OutputScopeCriteria);
  EXPECT_EQ(title, "Kriterien für die Ausgabe");
  EXPECT_EQ(Report(), "ZEBRA.GIF     300\r\nMAUS.GIF      200\r\n");
  EXPECT_EQ(App().SearchCriteria.Type.Str(), "GIF");

  // The next dialog starts with them; OK alone runs them again.
  std::string typeLine;
  Term()
      .Checkpoint([&] {
        typeLine = dos::Utf8FromCp437(dynamic_cast<tv::TInputLine*>(App().RecordDialog->Children()[15])->data);
      })
      .Key("Enter");
  App().OutputRun(OutputScopeCriteria);
  EXPECT_EQ(typeLine, "GIF");
  EXPECT_EQ(Report(), "ZEBRA.GIF     300\r\nMAUS.GIF      200\r\n");
}

TEST_F(ReportTest, NoMatchOrACancelledDialogRendersNothing) {
  OpenWith(kThree);
  App().SearchCriteria.Remark = "alt";
  for (uint16_t destination : {OutputToFile, OutputToPrinter, OutputToScreen}) {
    SetPrinter(HostPath("DRUCKER.OUT"));
    UseForm(kLineForm, destination);
    WriteFile("REPORT.TXT", "alter Inhalt");
    // Criteria nobody meets.
    Term().Key("Alt-N").Type("QQQ").Key("Enter");
    EXPECT_EQ(OutputWithMessage(OutputScopeCriteria), "Keine Übereinstimmungen gefunden !");
    // Cancelled: the criteria stay as they were.
    Term().Key("Alt-N").Type("ZZZ").Key("Esc");
    EXPECT_EQ(OutputWithMessage(OutputScopeCriteria), "Keine Übereinstimmungen gefunden !");
    EXPECT_EQ(App().SearchCriteria.Name.Str(), "QQQ");
    EXPECT_FALSE(WorkFileLeft());
    EXPECT_EQ(Report(), destination == OutputToFile ? "" : "alter Inhalt");
    EXPECT_FALSE(FileExists("DRUCKER.OUT"));
    EXPECT_TRUE(ViewerWindows().empty());
  }
}

TEST_F(ReportTest, TheScreenShowsUpTo64000Bytes) {
  OpenWith(kThree);
  // 250 lines of 254 characters and their CR LF: exactly 64000 bytes.
  std::string form;
  for (int i = 0; i < 250; ++i) form += std::string(254, 'a' + i % 26) + "\r\n";
  UseForm(form, OutputToScreen);
  App().OutputRun(OutputScopeCurrent);
  ASSERT_EQ(ViewerWindows().size(), 1u);
  EXPECT_EQ(ViewerWindows()[0]->Viewer()->Lines().size(), 250u);

  // One character more is refused, and the work file goes all the same.
  form.insert(0, "b");
  UseForm(form, OutputToScreen);
  EXPECT_EQ(OutputWithMessage(OutputScopeCurrent),
            "Ausgabedatei zu groß. Bitte wählen Sie Ausgabe in Datei und zeigen Sie die Datei "
            "mit einem externen Lister an !");
  EXPECT_EQ(ViewerWindows().size(), 1u);
  EXPECT_FALSE(WorkFileLeft());
}

TEST_F(ReportTest, TheWindowKeepsTheReportAfterTheWorkFileIsGone) {
  OpenWith(kThree);
  UseForm(kLineForm, OutputToScreen);
  App().OutputRun(OutputScopeAll);
  App().OutputRun(OutputScopeAll);
  EXPECT_FALSE(WorkFileLeft());
  const std::vector<TTextViewerWindow*> windows = ViewerWindows();
  ASSERT_EQ(windows.size(), 2u);
  // The later one in front, with the next number; neither shows a title.
  EXPECT_EQ(windows[1]->number, windows[0]->number + 1);
  EXPECT_EQ(windows[0]->GetTitle(), "");
  EXPECT_EQ(windows[1]->Viewer()->FileName(), WorkFileName);
  App().Flush();
  EXPECT_EQ(Line(2), "║" + std::string("AFFE.PCX      100") + std::string(78 - 17, ' ') + "▲");
  EXPECT_EQ(Line(4).substr(0, 20), "║ZEBRA.GIF     300");
  // Closing one leaves the other.
  windows[1]->Close();
  EXPECT_EQ(ViewerWindows().size(), 1u);
}

TEST_F(ReportTest, ThePrinterGetsTheReport) {
  OpenWith({{.name = "GRÜN.GIF", .remark = "Wiese"}});
  UseForm("#NAM00L: #REM00L\r\n-\r\n", OutputToPrinter);
  // A file or device: the CP437 bytes with CR LF, job after job.
  SetPrinter(HostPath("LPT1.OUT"));
  App().OutputRun(OutputScopeCurrent);
  App().OutputRun(OutputScopeCurrent);
  EXPECT_EQ(ReadFile("LPT1.OUT"), "GR\x9AN.GIF: Wiese\r\n-\r\nGR\x9AN.GIF: Wiese\r\n-\r\n");
  // A command: UTF-8 text with Unix line ends.
  SetPrinter("|cat > '" + HostPath("SPOOL.OUT") + "'");
  App().OutputRun(OutputScopeCurrent);
  EXPECT_EQ(ReadFile("SPOOL.OUT"), "GRÜN.GIF: Wiese\n-\n");
  EXPECT_FALSE(WorkFileLeft());
}

TEST_F(ReportTest, APrinterThatFailsIsReported) {
  OpenWith(kThree);
  UseForm(kLineForm, OutputToPrinter);
  for (const std::string& printer :
       std::vector<std::string>{"|exit 3", "|cat > /dev/full", HostPath("KEIN/DRUCKER")}) {
    SetPrinter(printer);
    EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Fehler beim Drucken.") << printer;
    EXPECT_FALSE(WorkFileLeft()) << printer;
  }
}

// Runs body in a child process whose files may grow to `bytes` only, as on
// a disk that is full; writes beyond fail instead of raising SIGXFSZ.
int RunWithFileSizeLimit(rlim_t bytes, const std::function<void()>& body) {
  return testsupport::RunInChild(
      [bytes] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, bytes};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
      },
      body);
}

TEST_F(ReportTest, AFullDiskEndsTheRunAndLeavesNoReport) {
  std::vector<TEntry> many;
  for (int i = 0; i < 60; ++i) many.push_back({.name = "BILD" + std::to_string(i) + ".GIF"});
  OpenWith(many);
  const std::string form = std::string(5, ' ') + "#NAM99L#DIR99L\r\n";
  for (uint16_t destination : {OutputToFile, OutputToScreen}) {
    UseForm(form + form + form, destination);
    const int status = RunWithFileSizeLimit(8192, [&] {
      EXPECT_EQ(OutputWithMessage(OutputScopeAll), "Kann Ausgabedatei nicht schreiben !");
      EXPECT_FALSE(WorkFileLeft());
      EXPECT_FALSE(FileExists("REPORT.TXT"));
      EXPECT_TRUE(ViewerWindows().empty());
    });
    EXPECT_EQ(status, 0) << "destination " << destination;
  }
}

}  // namespace
}  // namespace reporttest
