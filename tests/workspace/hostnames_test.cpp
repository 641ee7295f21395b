// A catalogue with host paths on the full screen: the database window fills
// the desktop and follows the terminal, the list shows host names in byte
// order (cut with » where the column is too narrow), F1 shows the file's
// facts, "Datei suchen" finds a piece of a host name, and the exact
// search's focus goes by record number.
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "dos/cp437.h"
#include "dos/hostpathtext.h"
#include "entry/catalogschema.h"
#include "entry/entryfacts.h"
#include "entry/entrystore.h"
#include "search/handlers.h"
#include "tv/button.h"
#include "workspace/databasewindow.h"

namespace {

// Writes a small catalogue file from picture rows, opens it in the application and checks what the
// window, the list and the searches make of it. OpenCard must close the table before it starts the
// application, which then opens the file by name. After that a test queues keys or resizes on
// Term() and lets Run() work through them before it looks at the screen. Record numbers are the
// 1-based positions of the rows given to OpenCard, while list indexes follow the sorted names, so
// the two must not be mixed up.
struct TPicture {
  std::string name, hostPath, volume = "KARTE", orient = "0";
};

// 67 characters, too wide for the list at 80 columns but not at 132. All are ASCII, so one byte is
// one cell and the cut can be computed with substr.
const std::string kLong = "Sehr langer Name eines Bildes aus dem Sommerurlaub am Meer 2026.jpg";

// The order sets the record numbers: the PXL picture is record 1, although it stands at index 2 of
// the sorted list. HAND.GIF has no path and is therefore listed by its NAME.
const std::vector<TPicture> kCard = {
    {"PXL_20~1.JPG", "DCIM/Camera/PXL_20260612_183012345.jpg", "KARTE", "6"},
    {"WHATSA~1.JPE", "WhatsApp/Media/WhatsApp Image 2026-06-12 at 18.30.12.jpeg"},
    {"BILDSC~1.PNG", "Bilder/Bildschirmfoto Größen.png"},
    {"HAND.GIF", ""},
    {"SEHRLA~1.JPG", "Urlaub/" + kLong},
};

class HostNamesTest : public cattest::CatalogTest {
 protected:
  void OpenCard(const std::vector<TPicture>& pictures) {
    {
      // The inner scope ends the table's life before the application opens the same file.
      TDbfTable table;
      // The schema has to be in the table first, since DbfCreate is given only the table and a
      // path.
      SetCatalogSchema(table, ExtendedSchema);
      DbfCreate(table, "C:\\KARTE.DBF");
      ASSERT_EQ(DbfResult, 0);
      for (const TPicture& p : pictures) {
        TCatalogValues values{};
        // Paths may hold characters such as the "öß" of "Größen", so they are encoded for the
        // table; the other values are plain ASCII and go in as they are.
        const std::string hostPath = dos::EncodeHostPathText(p.hostPath);
        values[CatalogRow(CatalogField::Name)] = p.name;
        values[CatalogRow(CatalogField::Volume)] = p.volume;
        values[CatalogRow(CatalogField::HostPath)] = hostPath;
        values[CatalogRow(CatalogField::Bytes)] = "123456";
        values[CatalogRow(CatalogField::Width)] = "4000";
        values[CatalogRow(CatalogField::Orient)] = p.orient;
        values[CatalogRow(CatalogField::Print)] = "0123456789abcdef";
        ASSERT_EQ(AppendEntry(table, values), 0);
      }
      DbfClose(table);
    }
    Start();
    OpenCatalog("KARTE");
  }
  // Reads the collection, not the screen, so names come back whole even where the column cuts
  // them. They are turned into UTF-8 to compare with the literals here.
  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < App().EntryList->Count(); ++i)
      names.push_back(dos::Utf8FromCp437(EntryLineNameText(App().EntryList->At(i))));
    return names;
  }
  // Needs a list that isn't empty, because the focused index is used unchecked.
  int FocusedRecord() { return EntryLineRecord(App().EntryList->At(App().EntryListBox->focused)); }
};

TEST(NameInColumnTest, CutsWithTheMarkInTheLastCell) {
  EXPECT_EQ(NameInColumn("KURZ.JPG", 8), "KURZ.JPG");
  // 11 characters in 8 cells: seven stay and the mark, » in CP437, takes the eighth. A name that
  // fits exactly keeps its last character, and a width of 0 leaves no room even for the mark.
  EXPECT_EQ(NameInColumn("LAENGER.JPG", 8), "LAENGER\xAF");
  EXPECT_EQ(NameInColumn("AB", 2), "AB");
  EXPECT_EQ(NameInColumn("ABC", 1), "\xAF");
  EXPECT_EQ(NameInColumn("ABC", 0), "");
}

TEST(OrientationWordsTest, TheEightValuesInWordsOthersEmpty) {
  // The numbers match the EXIF orientation values 1 to 8. 0, the default of TPicture, gives no
  // words, like the other values outside that range.
  const std::pair<int, const char*> cases[] = {
      {1, "normal"}, {2, "horizontal gespiegelt"}, {3, "um 180° drehen"},
      {4, "vertikal gespiegelt"}, {5, "horizontal gespiegelt, um 270° drehen"},
      {6, "um 90° im Uhrzeigersinn drehen"}, {7, "horizontal gespiegelt, um 90° drehen"},
      {8, "um 270° im Uhrzeigersinn drehen"}, {0, ""}, {9, ""}, {-1, ""}};
  for (const auto& [orient, words] : cases) EXPECT_EQ(OrientationWords(orient), words) << orient;
}

TEST_F(HostNamesTest, ListsHostNamesInByteOrderInOneColumnFillingTheDesktop) {
  OpenCard(kCard);
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{
                               "Bildschirmfoto Größen.png", "HAND.GIF",
                               "PXL_20260612_183012345.jpg", kLong,
                               "WhatsApp Image 2026-06-12 at 18.30.12.jpeg"}));
  // The desktop is two lines shorter than the screen: 25 lines leave 23, and 43 leave 41.
  EXPECT_EQ(App().DatabaseWindow->GetBounds(), tv::TRect(0, 0, 80, 23));
  EXPECT_EQ(App().EntryListBox->numCols, 1);
  // The list from column 5 of the window, the desktop from line 1: one name
  // a line, the long one cut to the column with its mark.
  const int width = App().EntryListBox->size.x - 1;
  EXPECT_GE(width, 13);
  EXPECT_EQ(Text(6, 4, 25), "Bildschirmfoto Größen.png");
  EXPECT_EQ(Text(6, 5, 8), "HAND.GIF");
  // width - 1 characters and the mark fill the column exactly.
  EXPECT_EQ(Text(6, 7, width), dos::Utf8FromCp437(kLong.substr(0, width - 1)) + "»");
  // The four buttons keep their size at the right edge.
  ExpectOnScreen("Anzeigen");
  EXPECT_NE(Line(4).find("Anzeigen"), std::string::npos);
}

TEST_F(HostNamesTest, FollowsTheTerminalAndGoesBackWhenClosed) {
  OpenCard(kCard);
  Term().Resize(132, 43).Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().DatabaseWindow->GetBounds(), tv::TRect(0, 0, 132, 41));
  ExpectOnScreen(kLong);  // wide enough now
  std::vector<tv::TRect> buttons;
  for (tv::TView* v : App().DatabaseWindow->Children())
    if (dynamic_cast<tv::TButton*>(v) != nullptr) buttons.push_back(v->GetBounds());
  ASSERT_EQ(buttons.size(), 4u);
  // The buttons are 18 wide, three rows apart, and end three columns before the window's right
  // edge: at i = 2 the bounds are (111, 9, 129, 11).
  for (size_t i = 0; i < buttons.size(); ++i)
    EXPECT_EQ(buttons[i], tv::TRect(111, 3 + 3 * static_cast<int>(i), 129, 5 + 3 * static_cast<int>(i)));
  Term().Resize(80, 25).Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(App().DatabaseWindow->GetBounds(), tv::TRect(0, 0, 80, 23));
  ExpectNotOnScreen(kLong);
  // Closing brings back the fixed size and the two columns, though the terminal hasn't changed.
  App().CloseDatabase();
  EXPECT_EQ(App().DatabaseWindow->GetBounds(), tv::TRect(10, 2, 70, 20));
  EXPECT_EQ(App().EntryListBox->numCols, 2);
}

TEST_F(HostNamesTest, InformationShowsTheFactsAndFitsAt80x25) {
  OpenCard(kCard);
  // Index 2 is record 1, whose orientation "6" gives the words expected below.
  App().EntryListBox->FocusItem(2);  // PXL_...
  // The checks run in the checkpoint because the box is open only until the Enter queued after it.
  Term().Key("F1").Checkpoint([&] {
    ExpectOnScreen("Informationen");
    ExpectOnScreen("PXL_20~1.JPG");  // NAME from the record
    ExpectOnScreen("Pfad:");
    ExpectOnScreen("DCIM/Camera/PXL_20260612_183012345.jpg");
    ExpectOnScreen("Fingerabdruck:");
    ExpectOnScreen("0123456789abcdef");
    ExpectOnScreen("Ausrichtung:");
    ExpectOnScreen("um 90° im Uhrzeigersinn drehen");
    ExpectOnScreen("123456");
    ExpectOnScreen("OK");
  }).Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
}

TEST_F(HostNamesTest, FindFileLooksAtHostNamesAndNames) {
  OpenCard(kCard);
  struct TCase {
    const char* piece;
    int record;
  };
  // "whatsapp" shows that case is ignored, "rößen" that a piece may hold umlauts, and "hand" that
  // a record without a path is found by its NAME.
  const TCase cases[] = {{"whatsapp", 2}, {"rößen", 3}, {"hand", 4}, {"18301", 1}};
  for (const TCase& c : cases) {
    // All searches run in one application: the first leaves the focus on the last line, and the
    // second must still find the first line.
    Term().Key("Alt-B").Key("s").Type(c.piece).Key("Enter").Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(FocusedRecord(), c.record) << c.piece;
  }
}

TEST_F(HostNamesTest, ExactSearchFocusesTheRecordItselfAmongEqualNames) {
  OpenCard({{"IMG_0001.JPG", "DCIM/A/IMG_0001.JPG", "KARTE1"},
            {"IMG_0001.JPG", "DCIM/B/IMG_0001.JPG", "KARTE2"}});
  ASSERT_EQ(ListedNames(), (std::vector<std::string>{"IMG_0001.JPG", "IMG_0001.JPG"}));
  // The second argument is the record number. Asking for 2 and then 1 would catch a search that
  // stops at the first of two equal names.
  search::FocusEntryByName(App(), 2);
  EXPECT_EQ(FocusedRecord(), 2);
  search::FocusEntryByName(App(), 1);
  EXPECT_EQ(FocusedRecord(), 1);
}

}  // namespace

namespace {

// F4 with a new name: the entry no longer names the file of its path, so its
// line shows the new NAME.
TEST_F(HostNamesTest, AnEditedNameIsListedWhenThePathGoes) {
  // The path's file name differs from NAME only in case, so at first the two name the same file.
  OpenCard({{"IMG_0001.JPG", "DCIM/A/img_0001.jpg"}});
  Term().Key("F4").Type("ANDERS.JPG").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ListedNames(), std::vector<std::string>{"ANDERS.JPG"});
  ExpectOnScreen("ANDERS.JPG");
}

}  // namespace
