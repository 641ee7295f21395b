// "DBF-Import": the mapping dialog, the backwards run, and foreign tables
// written by independent programs.
#include <filesystem>

#include "exchange_fixture.h"
#include "support/samefile.h"
#include "tv/desktop.h"
#include "tv/listbox.h"

namespace xtest {
namespace {

namespace fs = std::filesystem;

using DbfImportTest = ExchangeTest;

// The mapping dialog stands at (19,1) on the desktop, one line below the
// menu bar.
constexpr int kDialogX = 19, kDialogY = 2;

void CopyFixture(const std::string& fixture, const std::string& hostPath) {
  fs::copy_file(fs::path(GRDEX_SOURCE_DIR) / "tests/fixtures/dbf" / fixture, hostPath,
                fs::copy_options::overwrite_existing);
}

// Runs python3-dbf (Debian) on a script that writes sys.argv[1].
void WriteWithPythonDbf(const std::string& hostPath, const std::string& script) {
  const std::string command = "/usr/bin/python3 - '" + hostPath + "' <<'PY'\nimport sys, datetime\nimport dbf\n" +
                              script + "\nPY";
  ASSERT_EQ(std::system(command.c_str()), 0) << "python3-dbf (Debian) is needed";
}

TEST_F(DbfImportTest, TheMappingDialogAsShown) {
  OpenWith({Row("ALT.GIF")});
  CopyFixture("shapelib.dbf", HostPath("FREMD.DBF"));
  std::vector<std::string> rows;
  Term().Key("Alt-P").Type("d").Checkpoint([&] { boxes.push_back(ModalTitle()); });
  AnswerFileDialog("FREMD");
  Term().Checkpoint([&] {
    boxes.push_back(ModalTitle());
    for (int y = 0; y < 21; ++y) rows.push_back(Text(kDialogX, kDialogY + y, 39));
  });
  Term().Key("Esc");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Datei laden", "Feldnamen der Datenbank"}));
  ASSERT_EQ(rows.size(), 21u);
  const char* const texts[] = {"Bitte geben Sie hier ein, welche", "Namen die entsprechenden Felder",
                               "in der zu lesenden Datenbank", "haben (Standardwerte - Zedoz-",
                               "dex-Datenbank)."};
  for (int i = 0; i < 5; ++i) EXPECT_NE(rows[2 + i].find(texts[i]), std::string::npos) << rows[2 + i];
  const char* const labels[] = {"Dateiname :", "Verzeichnis :", "Größe :",  "Datenträger :",
                                "Box :",       "Auflösung :",   "Farben :", "Typ :",
                                "Bemerkungen :"};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(rows[8 + i]);
    const size_t label = rows[8 + i].find(labels[i]);
    ASSERT_NE(label, std::string::npos);
    EXPECT_NE(rows[8 + i].find(std::string(ExchangeFieldNames[i]) + " ", label), std::string::npos);
  }
  EXPECT_NE(rows[18].find("OK"), std::string::npos);
  EXPECT_NE(rows[18].find("Abbruch"), std::string::npos);
  // Cancelled with Esc, and with the cancel button: nothing imported, the
  // count shown.
  Term().Key("Alt-P").Type("d");
  AnswerFileDialog("FREMD");
  Term().Key("Alt-H");
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ReadRecords("C:\\KAT.DBF").size(), 1u);
  EXPECT_EQ(Status(), "1 Dateien in der Datenbank.");
}

// A catalogue of this program with the default mapping: every live record,
// field for field, from the last to the first. The new lines carry their own
// records' numbers in a catalogue that holds a deleted record.
TEST_F(DbfImportTest, ACatalogueWithTheDefaultMappingIsCopiedBackwards) {
  const std::vector<TRow> foreign = {Row("EINS.GIF", "erster"), Row("ZWEI.GIF", "", true),
                                     Row("DREI.PCX", "dritter")};
  MakeCatalogue("C:\\FREMD.DBF", foreign);
  const std::string foreignBefore = ReadFile("FREMD.DBF");
  OpenWith({Row("ALT.GIF"), Row("WEG.GIF", "", true)});
  Term().Key("Alt-P").Type("d");
  AnswerFileDialog("FREMD");
  Term().Key("Enter");  // the mapping as offered
  AnswerBox();
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei enthält jetzt    3 Datensätze."});
  const std::vector<TRow> records = ReadRecords("C:\\KAT.DBF");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[2], (TRow{foreign[2].values}));
  EXPECT_EQ(records[3], (TRow{foreign[0].values}));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ALT.GIF", "DREI.PCX", "EINS.GIF"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 3, 4}));
  EXPECT_EQ(App().EntryListBox->range, 3);
  EXPECT_EQ(Status(), "3 Dateien in der Datenbank.");
  EXPECT_EQ(ReadFile("FREMD.DBF"), foreignBefore);
}

// Numeric, date and logical fields of a table python3-dbf wrote arrive with
// their stored characters, leading blanks kept; names typed by hand, in
// another letter case not matching.
TEST_F(DbfImportTest, FieldsOfOtherNamesMappedByHand) {
  OpenWith({});
  CopyFixture("pydbf.dbf", HostPath("PYDBF.DBF"));
  TFieldMapping mapping = DefaultFieldMapping();
  // Typed into the dialog: rows 1 to 3, 6 and 7; row 8 in lower case.
  Term().Type("FILENAME").Key("Tab").Type("PATH").Key("Tab").Type("BYTES");
  Term().Key("Tab").Key("Tab").Key("Tab").Type("TAKEN").Key("Tab").Type("FAVOURITE");
  Term().Key("Tab").Type("type").Key("Enter");
  AnswerBox();
  auto* dialog = MakeFieldMappingDialog();
  dialog->SetData(&mapping);
  const uint16_t ended = App().deskTop->ExecView(dialog);
  dialog->GetData(&mapping);
  tv::Destroy(dialog);
  EXPECT_EQ(ended, tv::cmOK);
  App().ImportForeignTable("C:\\PYDBF.DBF", mapping);
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei enthält jetzt    3 Datensätze."});
  const std::vector<TRow> records = ReadRecords("C:\\KAT.DBF");
  EXPECT_EQ(records, (std::vector<TRow>{
                         {{"LAST.TGA", "", "       0", "", "", "", "?", "", ""}},
                         {{"M\x9AHLE.PCX", "\\ALT", "  123456", "", "", "20000101", "F", "", ""}},
                         {{"SUNSET.GIF", "\\PICS\\1992", "      42", "", "", "19920714", "T", "", ""}},
                     }));
}

// shapelib's numbers, and a table with more fields than the catalogue whose
// NAME holds 20 characters: cut to the catalogue's fields, the entry line
// showing the whole name.
TEST_F(DbfImportTest, TablesOfIndependentWritersArriveCutToTheCatalogueFields) {
  OpenWith({});
  CopyFixture("shapelib.dbf", HostPath("SHAPE.DBF"));
  TFieldMapping mapping = DefaultFieldMapping();
  mapping.Names[2] = "AREA";
  mapping.Names[6] = "COUNT";
  mapping.Names[8] = "TITLE";
  AnswerBox();
  App().ImportForeignTable("C:\\SHAPE.DBF", mapping);
  EXPECT_EQ(ReadRecords("C:\\KAT.DBF"),
            (std::vector<TRow>{{{"HILL.PCX", "", "    -3.2", "", "", "", "    0", "", ""}},
                               {{"LAKE.GIF", "", "    12.5", "", "", "", "   42", "", "Blue lake"}}}));

  WriteWithPythonDbf(HostPath("BREIT.DBF"), R"(
t = dbf.Table(sys.argv[1], 'NAME C(20); DIR C(70); VOLUME C(11); BOX C(11); SIZE N(10,0); '
              'RES C(9); COLORS N(5,0); TYPE C(10); REMARK C(60); TAKEN D; OK L; EXTRA C(5)',
              dbf_type='db3', codepage='cp437')
t.open(dbf.READ_WRITE)
t.append(('ZWANZIG_ZEICHEN.GIF!', '\\' + 'D' * 69, 'V', 'B', 1234567890, '640x480', 256, 'GIF',
          'R' * 60, datetime.date(1992, 7, 14), True, 'extra'))
t.close()
)");
  boxes.clear();
  AnswerBox();
  App().ImportForeignTable("C:\\BREIT.DBF", DefaultFieldMapping());
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei enthält jetzt    3 Datensätze."});
  const std::vector<TRow> records = ReadRecords("C:\\KAT.DBF");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[2], (TRow{{"ZWANZIG_ZEIC", "\\" + std::string(64, 'D'), "12345678", "V", "B",
                              "640x480", "  256", "GIF", std::string(30, 'R')}}));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"HILL.PCX", "LAKE.GIF", "ZWANZIG_ZEICHEN.GIF!"}));
  EXPECT_EQ(ListedRecords(), (std::vector<int>{1, 2, 3}));
}

// A file that is no table imports nothing and shows the unchanged count; a
// full disk stops the run with the message, keeping what was stored.
TEST_F(DbfImportTest, AnUnreadableTableAndAFullDisk) {
  OpenWith({Row("ALT.GIF")});
  WriteFile("KAPUTT.DBF", "kein Tabellenkopf");
  AnswerBox();
  App().ImportForeignTable("C:\\KAPUTT.DBF", DefaultFieldMapping());
  AnswerBox();
  App().ImportForeignTable("C:\\FEHLT.DBF", DefaultFieldMapping());
  EXPECT_EQ(boxes, (std::vector<std::string>{"Die Datei enthält jetzt    1 Datensätze.",
                                             "Die Datei enthält jetzt    1 Datensätze."}));

  std::vector<TRow> foreign;
  for (int i = 0; i < 6; ++i) foreign.push_back(Row("P" + std::to_string(i) + ".GIF"));
  MakeCatalogue("C:\\FREMD.DBF", foreign);
  boxes.clear();
  AnswerBox();
  AnswerBox();
  {
    TDiskFull full(ReadFile("KAT.DBF").size() + 2 * 162);
    App().ImportForeignTable("C:\\FREMD.DBF", DefaultFieldMapping());
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{"Kann Datensatz nicht speichern !",
                                             "Die Datei enthält jetzt    3 Datensätze."}));
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ALT.GIF", "P4.GIF", "P5.GIF"}));
  EXPECT_EQ(App().EntryListBox->range, 3);
}

// The open catalogue is never imported into itself, under whatever name:
// the import says so and nothing changes. A link to another table is read
// as that table.
TEST_F(DbfImportTest, TheOpenCatalogueUnderAnyNameIsNotImportedIntoItself) {
  OpenWith({Row("ALT.GIF"), Row("WEG.GIF", "", true)});
  const std::string catalogue = ReadFile("KAT.DBF");
  for (const testsupport::TSpelling& source : testsupport::SameFileSpellings(*this, "KAT", "DBF")) {
    SCOPED_TRACE(source.what);
    boxes.clear();
    AnswerBox();
    App().ImportForeignTable(source.dosPath, DefaultFieldMapping());
    EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei " + source.dosPath + " ist die geöffnete Datenbank !"});
    EXPECT_EQ(titles.back(), "Error");
    EXPECT_EQ(ReadFile("KAT.DBF"), catalogue);
    EXPECT_EQ(App().EntryList->Count(), 1);
  }

  MakeCatalogue("C:\\FREMD.DBF", {Row("NEU.GIF")});
  testsupport::PlantLink(*this, "LINK.DBF", HostPath("FREMD.DBF"));
  boxes.clear();
  AnswerBox();
  App().ImportForeignTable("C:\\LINK.DBF", DefaultFieldMapping());
  EXPECT_EQ(boxes, std::vector<std::string>{"Die Datei enthält jetzt    2 Datensätze."});
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"ALT.GIF", "NEU.GIF"}));
}

}  // namespace
}  // namespace xtest
