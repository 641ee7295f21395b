// The output options dialog, the form-file choice, and the five report
// commands reaching their handlers.
#include <string>
#include <vector>

#include "report/viewer.h"
#include "report_fixture.h"
#include "tv/desktop.h"
#include "tv/inputline.h"
#include "tv/program.h"
#include "tv/radiobuttons.h"
#include "workspace/commands.h"

namespace reporttest {
namespace {

// The dialog stands at (20,3) on the desktop, screen row 4.
constexpr int kDialogX = 20, kDialogY = 1 + 3;

// The event carries just the command number, so a test can send a command without going through a
// menu or key.
tv::TEvent Command(uint16_t command) {
  tv::TEvent e;
  e.what = tv::evCommand;
  e.message.command = command;
  return e;
}

// The fields hold what a checkpoint saw while the dialog was open, for the test to compare once
// the handler has returned.
class OptionsTest : public ReportTest {
 protected:
  // What the open dialog shows: the chosen radio button and the file name.
  void NoteDialog() {
    auto* dialog = dynamic_cast<tv::TGroup*>(App().TopView());
    // In a helper this assertion leaves only NoteDialog, not the test; the fields then keep their
    // earlier values.
    ASSERT_NE(dialog, nullptr);
    for (tv::TView* v : dialog->Children()) {
      if (auto* r = dynamic_cast<tv::TRadioButtons*>(v)) {
        shownDestination = r->value;
        // The group's current view is the one with the focus, so comparing pointers tells whether
        // the radio buttons have it.
        radiosFocused = dialog->current == r;
      }
      if (auto* line = dynamic_cast<tv::TInputLine*>(v)) shownName = line->data;
    }
  }
  // No real choice is -1, so a checkpoint that never ran cannot pass for a dialog that showed one.
  int shownDestination = -1;
  bool radiosFocused = false;
  std::string shownName;
};

TEST_F(OptionsTest, TheDialogShowsTheStoredChoiceAndCancelKeepsIt) {
  Start();
  std::vector<std::string> rows;
  // The script is laid down before the handler is called, because OutputOptions does not return
  // until the dialog is closed. The checkpoint stands first and so sees the dialog before any key
  // changes it.
  Term().Checkpoint([&] {
    NoteDialog();
    for (int y = 0; y < 14; ++y) rows.push_back(Text(kDialogX, kDialogY + y, 36));
  });
  // "d" chooses Datei while the radio buttons have the focus.
  Term().Type("d").Key("Alt-N").Type("BERICHT.TXT").Key("Enter");
  App().OutputOptions();
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_NE(rows[0].find(" Ausgabeoptionen "), std::string::npos) << rows[0];
  // The lengths count bytes, not columns: the frame character takes three in UTF-8, so 3 + 2
  // blanks + 29 letters and blanks make 34. The next line is 3 + 2 + 14 = 19.
  EXPECT_EQ(rows[2].substr(0, 34), "║  Wohin sollen die Daten ausge-");
  EXPECT_EQ(rows[3].substr(0, 19), "║  geben werden ?");
  EXPECT_NE(rows[5].find("Datei"), std::string::npos) << rows[5];
  EXPECT_NE(rows[6].find("Drucker"), std::string::npos) << rows[6];
  // The mark must stand at Bildschirm, the choice stored before "d" is typed.
  EXPECT_NE(rows[7].find("(•) Bildschirm"), std::string::npos) << rows[7];
  EXPECT_NE(rows[9].find("Dateiname :"), std::string::npos) << rows[9];
  EXPECT_NE(rows[11].find("OK"), std::string::npos) << rows[11];
  EXPECT_NE(rows[11].find("Abbruch"), std::string::npos) << rows[11];
  EXPECT_EQ(shownDestination, OutputToScreen);
  EXPECT_TRUE(radiosFocused);
  EXPECT_EQ(App().OutputDestination, OutputToFile);
  EXPECT_EQ(App().OutputFileName, "BERICHT.TXT");

  // Shown again; Drucker chosen but cancelled: nothing changes.
  Term().Checkpoint([&] { NoteDialog(); }).Type("r").Key("Esc");
  App().OutputOptions();
  // These two show that the dialog opens with what the first round stored; the two after them,
  // that Esc dropped the "r".
  EXPECT_EQ(shownDestination, OutputToFile);
  EXPECT_EQ(shownName, "BERICHT.TXT");
  EXPECT_EQ(App().OutputDestination, OutputToFile);
  EXPECT_EQ(App().OutputFileName, "BERICHT.TXT");

  // An empty name is taken as it is; a stored name longer than the line's 70
  // characters comes back cut.
  App().OutputFileName = std::string(100, 'N');
  Term().Checkpoint([&] { NoteDialog(); }).Key("Enter");
  App().OutputOptions();
  EXPECT_EQ(shownName, std::string(70, 'N'));
  // Enter without typing still writes the line back, so the stored name itself shrinks from 100 to
  // 70 characters.
  EXPECT_EQ(App().OutputFileName, std::string(70, 'N'));
  Term().Key("Alt-N").Key("Ctrl-Y").Key("Enter");
  App().OutputOptions();
  EXPECT_EQ(App().OutputFileName, "");
}

TEST_F(OptionsTest, TheFormFileDialogOffersFormFilesAndCancelKeepsTheChoice) {
  WriteFile("LISTE.FRM", "#NAM00L\r\n");
  // A file that is no form, there to show that the dialog filters its list.
  WriteFile("ANDERS.TXT", "");
  Start();
  std::string title;
  // Both flags start at the value that fails the test, so a checkpoint that never ran is noticed.
  bool listsForm = false, listsText = true;
  Term()
      .Checkpoint([&] {
        title = ModalTitle();
        listsForm = OnScreen("LISTE.FRM");
        listsText = OnScreen("ANDERS.TXT");
      })
      .Type("liste")
      .Key("Enter");
  App().ChooseFormFile();
  EXPECT_EQ(title, "Formulardatei");
  EXPECT_TRUE(listsForm);
  EXPECT_FALSE(listsText);
  // From "liste" the dialog must make upper case, add the extension and put the drive and
  // directory in front.
  EXPECT_EQ(App().FormFileName, "C:\\LISTE.FRM");

  // A name is typed before Esc, so the test would notice if cancelling took over the input line.
  Term().Type("anders").Key("Esc");
  App().ChooseFormFile();
  EXPECT_EQ(App().FormFileName, "C:\\LISTE.FRM");
}

TEST_F(OptionsTest, TheCommandsReachTheirHandlers) {
  OpenWith({{.name = "A.GIF"}, {.name = "B.GIF"}});
  // The form has one line, so the number of lines in a viewer equals the number of records
  // reported.
  UseForm("#NAM00L\r\n", OutputToScreen);
  std::vector<std::string> titles;
  auto noteTitle = [&] { titles.push_back(ModalTitle()); };
  // Each command that opens a dialog is followed by the key that closes it, or the next command
  // would meet an open dialog. Enter here keeps the screen as destination, and Esc below keeps the
  // form.
  Term().Event(Command(cmOutputOptions)).Checkpoint(noteTitle).Key("Enter");
  Term().Event(Command(cmFormFile)).Checkpoint(noteTitle).Key("Esc");
  Term().Event(Command(cmOutputByCriteria)).Checkpoint(noteTitle).Key("Enter");
  Term().Event(Command(cmOutputCurrent)).Event(Command(cmOutputAll)).Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // Three titles for five commands: the other two ask nothing and show themselves only by their
  // viewer windows.
  EXPECT_EQ(titles, (std::vector<std::string>{"Ausgabeoptionen", "Formulardatei", "Kriterien für die Ausgabe"}));
  std::vector<size_t> shown;
  // Inserting at the front reverses the order in which the desktop lists its children.
  for (tv::TView* v : tv::TProgram::deskTop->Children())
    if (auto* w = dynamic_cast<TTextViewerWindow*>(v)) shown.insert(shown.begin(), w->Viewer()->Lines().size());
  // By criteria (all empty: both), the focused entry, all entries.
  EXPECT_EQ(shown, (std::vector<size_t>{2, 1, 2}));
}

}  // namespace
}  // namespace reporttest
