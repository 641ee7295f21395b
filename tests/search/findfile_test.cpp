// "Datei suchen": a piece of a file name, upper-cased, focuses the first
// entry whose name holds it.
#include <cstdio>
#include <string>
#include <vector>

#include "search_fixture.h"
#include "tv/group.h"
#include "tv/inputline.h"

namespace searchtest {
namespace {

// The dialog stands at (20,7) on the desktop, which starts on line 1.
constexpr int kDialogX = 20, kDialogY = 1 + 7;

class FindFileTest : public SearchTest {
 protected:
  // Datenbank, "Datei suchen", the text typed, OK; a message box that
  // follows is noted and closed.
  std::string Find(const std::string& text) {
    Term().Key("Alt-B").Key("s").Type(text).Key("Enter");
    return RunNotingError("nicht gefunden");
  }
  std::string FocusedName() { return dos::Utf8FromCp437(EntryLineTrimmedName(App().EntryList->At(Focused()))); }
};

std::vector<TEntry> Named(const std::vector<std::string>& names) {
  std::vector<TEntry> entries;
  for (const std::string& name : names) entries.push_back({name, "GIF89a", "1"});
  return entries;
}

TEST_F(FindFileTest, TheDialogAsksForAPieceOfTheName) {
  OpenWith(Named({"A.GIF"}));
  Find("A.GIF");  // not kept: the next search starts empty
  std::vector<std::string> rows;
  std::string typed = "?";
  std::string label;
  bool inputFocused = false;
  Term().Key("Alt-B").Key("s").Checkpoint([&] {
    for (int y = 0; y < 7; ++y) rows.push_back(Text(kDialogX, kDialogY + y, 40));
    label = Text(kDialogX + 6, kDialogY + 2, 12);
    auto* dialog = dynamic_cast<tv::TGroup*>(App().TopView());
    auto* input = dialog ? dynamic_cast<tv::TInputLine*>(dialog->current) : nullptr;
    inputFocused = input != nullptr;
    if (input) typed = input->data;
  });
  Term().Key("Esc");
  RunToMainLoop();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_NE(rows[0].find(" Datei suchen "), std::string::npos) << rows[0];
  EXPECT_EQ(label, "Suche nach :");  // a label's text starts one cell in
  EXPECT_NE(rows[4].find("OK"), std::string::npos) << rows[4];
  EXPECT_NE(rows[4].find("Abbruch"), std::string::npos) << rows[4];
  EXPECT_TRUE(inputFocused);
  EXPECT_EQ(typed, "");
}

TEST_F(FindFileTest, FindsInListOrderOrSaysWhatWasNotFound) {
  OpenWith(Named({"TOMCAT.BMP", "CAT.GIF", "BAT.PCX", "ZEBRA.PCX", "MOND.GIF"}));
  // List order: BAT.PCX, CAT.GIF, MOND.GIF, TOMCAT.BMP, ZEBRA.PCX.
  struct TCase {
    const char* text;
    const char* focused;
    const char* message;
  };
  for (const TCase& c : {TCase{"ZEB", "ZEBRA.PCX", ""}, TCase{"gif", "CAT.GIF", ""},
                         TCase{"CAT", "CAT.GIF", ""}, TCase{"xyz", "CAT.GIF", "XYZ nicht gefunden !"},
                         TCase{"omcat.b", "TOMCAT.BMP", ""}, TCase{"", "BAT.PCX", ""},
                         TCase{"mond.gif ", "MOND.GIF", ""},
                         TCase{"bär", "MOND.GIF", "BäR nicht gefunden !"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Find(c.text), c.message);
    EXPECT_EQ(FocusedName(), c.focused);
  }
}

TEST_F(FindFileTest, CancellingKeepsTheFocus) {
  OpenWith(Named({"A.GIF", "B.GIF", "C.GIF"}));
  App().EntryListBox->FocusItem(1);
  for (const char* key : {"Esc", "Alt-H"}) {
    SCOPED_TRACE(key);
    Term().Key("Alt-B").Key("s").Type("C").Key(key);
    RunToMainLoop();
    EXPECT_EQ(Focused(), 1);
    ExpectNotOnScreen("Datei suchen");
  }
}

// In a list of 10,000 entries the found line is scrolled into view and
// drawn as the focused one.
TEST_F(FindFileTest, TheFoundLineScrollsIntoView) {
  std::vector<std::string> names;
  char name[16];
  for (int i = 1; i <= 10000; ++i) {
    std::snprintf(name, sizeof name, "P%05d.GIF", i);
    names.push_back(name);
  }
  OpenWith(Named(names));
  ASSERT_EQ(App().EntryList->Count(), 10000);
  ExpectNotOnScreen("P09876.GIF");
  EXPECT_EQ(Find("9876"), "");
  EXPECT_EQ(Focused(), 9875);
  // The list box: (5,3)-(34,14) in the window at (10,2), two columns.
  std::string list;
  for (int y = 1 + 2 + 3; y < 1 + 2 + 14; ++y) list += Text(15, y, 29) + "\n";
  EXPECT_NE(list.find("P09876.GIF"), std::string::npos) << list;
  const auto where = Term().Find("P09876.GIF");
  ASSERT_TRUE(where.has_value());
  // Focused in an active list: white on green, unlike its neighbours.
  EXPECT_NE(Term().Attr(where->x, where->y), Term().Attr(where->x, where->y + 1));
}

}  // namespace
}  // namespace searchtest
