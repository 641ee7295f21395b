// The operations of reports: the output options, the form file, and the runs
// for the focused entry, by criteria and for all entries, to a file (checked
// byte for byte against a rendering of the form here) or to the screen (the
// viewer window opened and closed again).
#include <string>
#include <vector>

#include "app/app.h"
#include "dos/cp437.h"
#include "entry/entryline.h"
#include "proof/proofrun.h"
#include "proof/text.h"
#include "report/viewer.h"
#include "tv/collection.h"
#include "tv/desktop.h"
#include "tv/dialog.h"

namespace proof {

namespace {

const char* const kReportFiles[] = {"REPORT.TXT", "LISTE.TXT"};

// The value of a placeholder's key for a record (table order of values).
std::string KeyValue(const std::string& key, const TStoredRecord& r) {
  // Index i here is the index of the field in TStoredRecord::values, so the order must stay that
  // of the table: "VOL" is third and reads values[2].
  static const char* const keys[] = {"NAM", "DIR", "VOL", "BOX", "SIZ", "RES", "COL", "TYP", "REM"};
  for (int i = 0; i < kFieldCount; ++i)
    if (key == keys[i]) return r.values[i];
  // NA2 and EXT are the two halves of NAME, split at its first dot: "CAT.GIF" gives "CAT" and
  // "GIF". Without a dot, substr(0, npos) returns the whole name and EXT is empty. A key that is
  // neither of these nor in the table gives an empty value.
  const std::string& name = r.values[0];
  const size_t dot = name.find('.');
  if (key == "NA2") return name.substr(0, dot);
  if (key == "EXT") return dot == std::string::npos ? std::string() : name.substr(dot + 1);
  return {};
}

// Leading blanks are skipped, but a blank or other character after them makes the whole width 0: "
// 5" is 5, "5 " is 0. Width 0 means neither padding nor cutting.
int WidthOf(const std::string& text) {
  const size_t digits = text.find_first_not_of(' ');
  if (digits == std::string::npos) return 0;
  int width = 0;
  for (size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return 0;
    width = width * 10 + (text[i] - '0');
  }
  return width;
}

// One form line with its placeholders (#KEYwwA) filled in.
std::string RenderLine(std::string line, const TStoredRecord& r) {
  // The placeholder is erased piece by piece at p, so each next piece always stands at p itself.
  // If the line ends early, substr and erase work on what is left, and a missing alignment counts
  // as L.
  for (size_t p = line.find('#'); p != std::string::npos;) {
    line.erase(p, 1);
    const std::string key = UpperAz(line.substr(p, 3));
    line.erase(p, 3);
    const int width = WidthOf(line.substr(p, 2));
    line.erase(p, 2);
    const char align = p < line.size() ? UpperAz(line.substr(p, 1))[0] : 'L';
    line.erase(p, 1);
    std::string out = KeyValue(key, r);
    // The resize cuts as well as pads: width 5 turns "\PICS\TIERE" into "\PICS", width 8 turns
    // "CAT" into "CAT" and five blanks.
    if (width > 0) out.resize(static_cast<size_t>(width), ' ');
    const size_t kept = out.find_last_not_of(' ');
    // A value of blanks alone counts as having none to move, so it stays as it is and kept + 1 is
    // never formed from npos.
    const size_t blanks = kept == std::string::npos ? 0 : out.size() - kept - 1;
    if (blanks > 0 && align == 'R') out = std::string(blanks, ' ') + out.substr(0, kept + 1);
    // An odd blank goes in front: "CAT.GIF" in width 10 has three blanks, (3 + 1) / 2 = 2 before
    // it and 3 / 2 = 1 behind.
    if (blanks > 0 && align == 'C')
      out = std::string((blanks + 1) / 2, ' ') + out.substr(0, kept + 1) + std::string(blanks / 2, ' ');
    line.insert(p, out);
    // The cut comes before the next search, so a placeholder pushed beyond 255 is never filled in.
    if (line.size() > 255) line.resize(255);
    // The search goes on behind the inserted value, so a '#' inside a value is not read as a
    // placeholder. A start beyond the cut line simply finds nothing.
    p = line.find('#', p + out.size());
  }
  return line;
}

}  // namespace

// Three lines for each record, the last one empty. They mix the alignments, a key in lower case,
// widths of 00, and "5 ", which counts as width 0 while its R is still consumed.
const std::string& ProofForm() {
  static const std::string form =
      "#NAM12L|#DIR20L|#SIZ08R|#VOL11L|#BOX05C|#RES09L|#COL05R|#TYP10L|#rem00l\r\n"
      "[#NA208L.#EXT03L] (#REM10C) "_cp + "Größe: #SIZ5 R"_cp + "\r\n\r\n";
  return form;
}

void TProofRun::OutputOptions() {
  Start();
  Term().Checkpoint([this] {
    auto* dialog = dynamic_cast<tv::TDialog*>(App().TopView());
    if (dialog == nullptr || dialog->GetTitle() != "Ausgabeoptionen") Fail("no output options dialog");
  });
  const int choice = Pick(100);
  if (choice < 70) {
    // The empty name is wanted: it leads later reports to a file into the refusal that Report
    // expects.
    const std::string name = Chance(90) ? kReportFiles[Pick(2)] : "";
    Term().Key("Alt-D").Key("Alt-N").Key("Ctrl-Y").Type(name).Key("Enter");
    model_.destination = 0;
    model_.reportFile = name;
  } else if (choice < 85) {
    Term().Key("Alt-B").Key("Enter");
    model_.destination = 2;
  } else {
    // The model stays untouched here, so the check below shows that cancelling kept the earlier
    // choice.
    Term().Key("Esc");
  }
  // The lambda reads model_ when it runs, not now. The file name is compared only while the
  // destination is the file (0).
  afterStep_.push_back([this] {
    EXPECT_EQ(App().OutputDestination, model_.destination);
    if (model_.destination == 0) {
      EXPECT_EQ(App().OutputFileName, model_.reportFile);
    }
  });
}

void TProofRun::ChooseFormFile() {
  Start();
  const int choice = Pick(100);
  if (choice < 5) {
    Term().Key("Esc");
    return;
  }
  if (choice < 15) {
    // The dialog is expected to take a name without a file behind it; only the report run refuses
    // it, as Report models.
    ScriptOpenDialog("C:\\FEHLT.FRM");
    model_.formFile = "C:\\FEHLT.FRM";
  } else {
    // The short name and the full path must both end as the same stored path.
    ScriptOpenDialog(Chance(50) ? "LISTE" : "C:\\LISTE.FRM");
    model_.formFile = "C:\\LISTE.FRM";
  }
  afterStep_.push_back([this] { EXPECT_EQ(App().FormFileName, model_.formFile); });
}

void TProofRun::ReportCurrent() { Report(0); }
void TProofRun::ReportByCriteria() { Report(1); }
void TProofRun::ReportAll() { Report(2); }

// Scope 0 is the focused entry, 1 the matches of the criteria, 2 every line of the list. The keys
// are scripted in the order in which the program asks for them, and the model is brought to the
// state expected afterwards.
void TProofRun::Report(int scope) {
  const int focus = Pick(App().EntryList->Count());
  if (scope == 0) ScriptFocusEntry(focus);
  Start();
  // The run's checks, in their order.
  const char* refusal = nullptr;
  // The first refusal that applies wins: with neither a file name nor a form chosen, the message
  // is about the file name. For the screen the name does not matter.
  if (model_.destination == 0 && model_.reportFile.empty())
    refusal = "Sie müssen einen Dateinamen für die Ausgabedatei angeben !";
  else if (model_.formFile.empty())
    refusal = "Erst Formulardatei wählen !";
  else if (model_.formFile != "C:\\LISTE.FRM")
    refusal = "Kann Formulardatei nicht öffnen !";
  // A refused run ends before the criteria dialog, so neither the criteria nor the expected files
  // change.
  if (refusal != nullptr) {
    ScriptExpectMessage(refusal);
    Term().Key("Enter");
    return;
  }
  // Record numbers count from 1; the rendering below subtracts 1 to index the model's records.
  std::vector<int> records;
  if (scope == 0) records.push_back(EntryLineRecord(App().EntryList->At(focus)));
  if (scope == 2)
    for (int i = 0; i < App().EntryList->Count(); ++i) records.push_back(EntryLineRecord(App().EntryList->At(i)));
  if (scope == 1) {
    // A copy, because Esc must leave the stored criteria as they were.
    TDialogValues criteria = model_.criteria;
    ScriptExpectRecordDialog(criteria, "Kriterien für die Ausgabe"_cp);
    ScriptCriteria(criteria);
    if (Chance(90)) {
      Term().Key("Enter");
      model_.criteria = criteria;
      for (int n = model_.FindMatch(1); n > 0; n = model_.FindMatch(n + 1)) {
        records.push_back(n);
        // The run moves the position shared with find-next: after matches 1 and 4 it stands at 5.
        // Without a match it stays where it was.
        model_.nextMatch = n + 1;
      }
    } else {
      Term().Key("Esc");
    }
  }
  std::string contents;
  const std::vector<std::string> form = TextFileLines(ProofForm());
  for (int n : records)
    for (const std::string& line : form)
      contents += RenderLine(line, model_.Open().records.at(static_cast<size_t>(n - 1))) + "\r\n";
  // This also holds after Esc in the criteria dialog, which leaves the list of records empty.
  if (records.empty()) {
    ScriptExpectMessage("Keine Übereinstimmungen gefunden !");
    Term().Key("Enter");
  }
  if (model_.destination == 0) {
    // Set even when there were no records: the file is then expected to exist with no contents.
    model_.texts[model_.reportFile] = contents;
    return;
  }
  if (records.empty()) return;
  // The limit concerns the screen only, since runs to a file have returned above. Exactly 64000
  // bytes still open a viewer.
  if (contents.size() > 64000) {
    ScriptExpectMessage(
        "Ausgabedatei zu groß. Bitte wählen Sie Ausgabe in Datei und zeigen Sie die Datei mit einem "
        "externen Lister an !");
    Term().Key("Enter");
    return;
  }
  // On the screen: a viewer window with the report's lines, closed again.
  const size_t lines = records.size() * form.size();
  Term().Checkpoint([this, lines] {
    auto* viewer = dynamic_cast<TTextViewerWindow*>(tv::TProgram::deskTop->Current());
    if (viewer == nullptr || viewer->Viewer() == nullptr) {
      Fail("no viewer window for the report");
      return;
    }
    EXPECT_EQ(viewer->Viewer()->Lines().size(), lines) << "lines in the viewer";
  });
  Term().Key("Ctrl-F3");
}

}  // namespace proof
