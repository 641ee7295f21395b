// The focused entry: information (F1), editing (F4) and deletion (Del).
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "catalog_fixture.h"
#include "tv/button.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/listbox.h"

namespace cattest {
namespace {

// The "Informationen" and record dialogs stand at (10,3) on the desktop.
constexpr int kDialogX = 10, kDialogY = 1 + 3;

// The scripted tests follow one pattern: OpenWith prepares the table and the list, keys and
// checkpoints are queued on Term(), and Run() plays them. A checkpoint sees the dialog that is up
// at that moment, so it copies texts into locals that are compared after Run() has returned. The
// locals are captured by reference and must outlive that call.
class EntryTest : public CatalogTest {
 protected:
  // A catalogue of the given records, opened; the list focused at index.
  void OpenWith(const std::vector<TRecord>& records, int focus = 0) {
    // The file has to be there before it is opened, and the list has to be filled before a line
    // can be focused. The focus is an index into the sorted list, counted from 0, not a record
    // number.
    WriteCatalog("KAT.DBF", records);
    Start();
    OpenCatalog("KAT");
    App().EntryListBox->FocusItem(focus);
  }
  // The dialog's row y (relative to it) as shown.
  std::string DialogRow(int y) { return Text(kDialogX, kDialogY + y, 60); }
  std::string Record(int n) { return RecordName(ReadFile("KAT.DBF"), n); }
};

TEST_F(EntryTest, InformationShowsTheEntryAndOnlyOKCanBeReached) {
  std::vector<TRecord> records = {{"MOND.GIF", false, "\\HIMMEL\\NACHT"}};
  OpenWith(records);
  std::vector<std::string> rows;
  std::vector<std::string> focused;
  std::string typedName;
  // Anything but a button as the current view is noted as a text of its own, so a wrong focus
  // fails the comparison below instead of ending in a null pointer.
  auto noteFocus = [&] {
    auto* dialog = dynamic_cast<tv::TGroup*>(App().TopView());
    auto* button = dialog ? dynamic_cast<tv::TButton*>(dialog->current) : nullptr;
    focused.push_back(button ? button->title : "not the button");
  };
  Term().Key("F1").Checkpoint([&] {
    for (int y = 0; y < 16; ++y) rows.push_back(DialogRow(y));
    noteFocus();
  });
  // Each key gets its own checkpoint, so a focus that leaves the button and comes back with a
  // later key is noticed too.
  for (const char* key : {"Tab", "Tab", "Shift-Tab", "Down", "Alt-N"}) Term().Key(key).Checkpoint(noteFocus);
  // A typed character must not reach the name either. Its line is the dialog's second child; a
  // view of another type there gives an empty text, which fails below.
  Term().Type("X").Checkpoint([&] {
    auto* dialog = dynamic_cast<tv::TGroup*>(App().TopView());
    auto* name = dialog ? dynamic_cast<tv::TInputLine*>(dialog->Children()[1]) : nullptr;
    typedName = name ? name->data : "";
  });
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // An assertion, since the lines below index rows, which stays empty if the checkpoint was not
  // reached.
  ASSERT_EQ(rows.size(), 16u);
  EXPECT_NE(rows[0].find(" Informationen "), std::string::npos) << rows[0];
  // Name with the blanks of its 12 characters, directory, the other labels.
  EXPECT_NE(rows[2].find("Name:"), std::string::npos) << rows[2];
  EXPECT_NE(rows[2].find("MOND.GIF"), std::string::npos) << rows[2];
  EXPECT_NE(rows[3].find("\\HIMMEL\\NACHT"), std::string::npos) << rows[3];
  // The four rows are joined, so this checks that the labels are shown, but not which of these
  // rows holds which label.
  for (const char* label : {"Byte", "Datenträger:", "Box:", "Auflösung:", "Farben:", "Grafiktyp:"})
    EXPECT_NE((rows[2] + rows[5] + rows[7] + rows[9]).find(label), std::string::npos) << label;
  EXPECT_NE(rows[11].find("Bemerkungen:"), std::string::npos);
  EXPECT_NE(rows[13].find("OK"), std::string::npos) << rows[13];
  EXPECT_EQ(rows[13].find("Abbruch"), std::string::npos) << rows[13];
  // One note after F1 and one for each of the five keys make six. The tildes enclose the
  // highlighted letter of the title.
  EXPECT_EQ(focused, std::vector<std::string>(6, "~O~K"));
  // MOND.GIF has 8 characters, so 4 blanks fill it up to 12, and the typed X is not among them.
  EXPECT_EQ(typedName, "MOND.GIF    ");
  EXPECT_EQ(ReadFile("KAT.DBF"), CatalogImage(records));
}

TEST_F(EntryTest, ReadingTheEntryTakesTheLinesNameAndTheRecordsValues) {
  OpenWith(Live({"A.GIF"}));
  TCatalogApp& app = App();
  // DbfSetField takes no record number, so the record to be filled is made the current one first.
  DbfGoto(*app.DatabaseTable, 1);
  // NAME and DIR are left out: NAME stays A.GIF, to differ from the line's name, and DIR keeps the
  // value that Live gave it.
  const std::vector<std::pair<const char*, std::string>> values = {
      {"VOLUME", "URLAUB92001"}, {"BOX", "KISTE 7"}, {"SIZE", "12345"}, {"RES", "640x480"},
      {"COLORS", "256"},         {"TYPE", "GIF 89a"}, {"REMARK", std::string(30, 'r')}};
  for (const auto& [field, value] : values) DbfSetField(*app.DatabaseTable, field, value);
  // The line says ANDERS.GIF while the table says A.GIF, so the result tells which of the two the
  // name was taken from.
  const EntryRecord record = ReadEntry(*app.DatabaseTable, MakeEntryLine("ANDERS.GIF", 1));
  EXPECT_EQ(record.Name.Str(), "ANDERS.GIF  ");
  EXPECT_EQ(record.Dir.Str(), "\\BILDER");
  EXPECT_EQ(record.Volume.Str(), "URLAUB92001");
  EXPECT_EQ(record.Box.Str(), "KISTE 7");
  EXPECT_EQ(record.Size.Str(), "12345");
  EXPECT_EQ(record.Res.Str(), "640x480");
  EXPECT_EQ(record.Colors.Str(), "256");
  EXPECT_EQ(record.Type.Str(), "GIF 89a");
  EXPECT_EQ(record.Remark.Str(), std::string(30, 'r'));
}

// The new name goes into the file; the line keeps its place until the
// catalogue is loaded again.
TEST_F(EntryTest, EditingKeepsTheLinesPlaceUntilReloaded) {
  // Sorted, the list reads BBB, MMM, ZZZ, so index 2 is ZZZ.GIF, which is record 2 of the file.
  OpenWith(Live({"MMM.GIF", "ZZZ.GIF", "BBB.GIF"}), /*focus=*/2);
  std::string title, shownName;
  Term().Key("F4").Checkpoint([&] {
    title = ModalTitle();
    shownName = App().RecordDialog->Children().size() > 1
                    ? dynamic_cast<tv::TInputLine*>(App().RecordDialog->Children()[1])->data
                    : "";
  });
  // The typed name replaces the whole old one without any deleting: the table holds AAA.GIF alone
  // afterwards.
  Term().Type("AAA.GIF").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(title, "Datensatz ändern");
  EXPECT_EQ(shownName, "ZZZ.GIF     ");
  // In sorted order AAA.GIF would come first; it stands where ZZZ.GIF stood.
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"BBB.GIF", "MMM.GIF", "AAA.GIF"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(Status(), "3 Dateien in der Datenbank.");
  // Written at once, and read back by an independent reader: only the name
  // changed.
  const std::string dump = DbfreadDump(HostPath("KAT.DBF"));
  // After name and directory come seven empty fields, so the edit has put nothing into the values
  // that were blank before.
  EXPECT_NE(dump.find("LIVE|AAA.GIF|\\BILDER|||||||\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("LIVE|MMM.GIF|"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("ZZZ.GIF"), std::string::npos) << dump;

  OpenCatalog("KAT");
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"AAA.GIF", "BBB.GIF", "MMM.GIF"}));
}

TEST_F(EntryTest, CancellingTheEditChangesNothing) {
  const std::vector<TRecord> records = Live({"A.GIF", "B.GIF"});
  OpenWith(records, 1);
  // Both keys have to leave the dialog without saving. The second pass goes on with the same open
  // catalogue, so it also relies on the first one having changed nothing.
  for (const char* key : {"Esc", "Alt-H"}) {
    SCOPED_TRACE(key);
    Term().Key("F4").Type("ANDERS.GIF").Key(key).Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A.GIF", "B.GIF"}));
    EXPECT_EQ(ReadFile("KAT.DBF"), CatalogImage(records));
  }
}

// Record 32 puts a blank into the line's last character: it still finds and
// marks its own record.
TEST_F(EntryTest, DeletingAsksThenMarksTheRightRecord) {
  std::vector<TRecord> records;
  // The names run from R101 to R140, all with three digits, so the sorted order is the record
  // order and index n - 1 holds record n.
  for (int n = 1; n <= 40; ++n) records.push_back({"R" + std::to_string(100 + n) + ".GIF"});
  OpenWith(records, /*focus=*/31);  // R132.GIF, record 32
  ASSERT_EQ(EntryLineRecord(App().EntryList->At(31)), 32);
  std::string question, title;
  Term().Key("Del").Checkpoint([&] {
    question = ModalText();
    title = ModalTitle();
  });
  Term().Key("n").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(title, "Confirm");
  EXPECT_EQ(question, "Wollen Sie R132.GIF wirklich löschen ?");
  EXPECT_EQ(ReadFile("KAT.DBF"), CatalogImage(records));  // No: nothing changed
  EXPECT_EQ(App().EntryList->Count(), 40);

  Term().Key("Del").Key("y").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  const std::string bytes = ReadFile("KAT.DBF");
  // All 40 flags are checked, so a mark on a wrong record shows up as well as a missing one on
  // record 32.
  for (int n = 1; n <= 40; ++n) EXPECT_EQ(RecordFlag(bytes, n), n == 32 ? '*' : ' ') << n;
  EXPECT_EQ(HeaderDate(bytes), (TDate{1990, 1, 2}));  // marking is no change of the header
  EXPECT_EQ(App().EntryList->Count(), 39);
  EXPECT_EQ(App().EntryListBox->range, 39);
  // The index stays at 31 while the lines below move up by one, which brings R133.GIF under the
  // focus.
  EXPECT_EQ(App().EntryListBox->focused, 31);
  EXPECT_EQ(EntryLineTrimmedName(App().FocusedEntryLine()), "R133.GIF");
  EXPECT_EQ(Status(), "39 Dateien in der Datenbank.");
  // The expected image differs from the first one only in this record's deletion, so the
  // comparison covers every other byte of the file.
  records[31].deleted = true;
  EXPECT_EQ(bytes, CatalogImage(records));

  // Opened again, the deleted entry is gone.
  OpenCatalog("KAT");
  EXPECT_EQ(App().EntryList->Count(), 39);
}

// The last line deleted: the focus moves up to the line that is last now.
TEST_F(EntryTest, DeletingTheLastLineFocusesTheNewLastLine) {
  // Sorted, index 2 is C.GIF, which is record 1: the last line of the list belongs to the first
  // record of the file.
  OpenWith(Live({"C.GIF", "A.GIF", "B.GIF"}), /*focus=*/2);
  Term().Key("Del").Key("y").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A.GIF", "B.GIF"}));
  // Two lines are left, so the old index 2 would lie past the end and the focus goes to 1.
  EXPECT_EQ(App().EntryListBox->focused, 1);
  EXPECT_EQ(EntryLineTrimmedName(App().FocusedEntryLine()), "B.GIF");
  EXPECT_EQ(RecordFlag(ReadFile("KAT.DBF"), 1), '*');
  EXPECT_EQ(Status(), "2 Dateien in der Datenbank.");
}

TEST_F(EntryTest, DeletingTheOnlyEntryLeavesAnEmptyList) {
  OpenWith(Live({"EINZIG.GIF"}));
  std::string refusal;
  // Enter accepts the question just as y does. The second Del finds no line to delete and brings
  // up a message instead of a question.
  Term().Key("Del").Key("Enter").Key("Del").Checkpoint([&] { refusal = ModalText(); });
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_TRUE(ListedNames().empty());
  EXPECT_EQ(App().EntryListBox->range, 0);
  EXPECT_EQ(Status(), "0 Dateien in der Datenbank.");
  EXPECT_EQ(refusal, "Es sind keine Daten in der Datenbank gespeichert !");
  EXPECT_EQ(RecordFlag(ReadFile("KAT.DBF"), 1), '*');
}

// A table that may only be read: the edit and the deletion are refused with
// a message, and the list stays as the file is.
TEST(CatalogPermissions, WritesToAReadOnlyTableAreReported) {
  TSharedDir shared;
  const std::string image = CatalogImage(Live({"A.GIF", "B.GIF"}));
  shared.Write("KAT.DBF", image, 0644);
  // The harness is created inside the callback, so that the catalogue is opened with the reduced
  // rights. The outcome comes back as the status checked below.
  const int status = RunUnprivileged([&] {
    TCatalogHarness h;
    h.AddDrive('D', shared.path);
    h.OpenCatalog("D:\\KAT");
    h.App().EntryListBox->FocusItem(1);
    std::string editBox, editTitle, deleteBox;
    // The refusal appears only after Enter has confirmed the new name, and it names the entry by
    // its old name, B.GIF.
    h.Term().Key("F4").Type("NEU.GIF").Key("Enter").Checkpoint([&] {
      editBox = h.ModalText();
      editTitle = h.ModalTitle();
    });
    // The first Enter closes the message about the edit; without it Del would not reach the list.
    h.Term().Key("Enter").Key("Del").Key("y").Checkpoint([&] { deleteBox = h.ModalText(); });
    h.Term().Key("Enter").Wait(0);
    EXPECT_EQ(h.Run(), TRunEnd::MainLoop);
    EXPECT_EQ(editTitle, "Error");
    EXPECT_EQ(editBox, "Kann B.GIF nicht ändern !");
    EXPECT_EQ(deleteBox, "Kann B.GIF nicht löschen !");
    EXPECT_EQ(h.ListedNames(), (std::vector<std::string>{"A.GIF", "B.GIF"}));
    EXPECT_EQ(h.Status(), "2 Dateien in der Datenbank.");
  });
  if (status == kNoUnprivilegedUser) GTEST_SKIP() << "cannot become an unprivileged user";
  EXPECT_EQ(status, 0);
  // Compared outside the callback: neither refused write has left a trace in the file.
  EXPECT_EQ(shared.Read("KAT.DBF"), image);
}

}  // namespace
}  // namespace cattest
