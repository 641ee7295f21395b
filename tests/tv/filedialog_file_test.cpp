// The standard file dialog on the virtual terminal, over a temporary drive C:
// C:\ALT.DBF, C:\FOTO.DBF (1234 bytes), C:\NOTE.TXT, C:\BILDER\INNEN.DBF and C:\LEER.
#include <memory>
#include <string>

#include "dos/curdir.h"
#include "filedialog_fixture.h"
#include "tv/commands.h"
#include "tv/filedialog.h"

namespace {

using tv::TFileDialog;

class FileDialogTest : public tvtest::StdDialogTest {
 protected:
  void SetUp() override {
    StdDialogTest::SetUp();
    MakeFile("ALT.DBF", 10);
    MakeFile("FOTO.DBF", 1234);
    MakeFile("NOTE.TXT", 5);
    MakeFile("BILDER/INNEN.DBF", 7);
    MakeDir("LEER");
  }

  // Runs a "*.DBF" dialog with the script given so far; returns the ending
  // command and the chosen name.
  uint16_t Run(std::string& name, uint16_t historyId = 102, const std::string& wild = "*.DBF") {
    auto dialog = std::make_unique<TFileDialog>(wild, "Datei laden", "Dateiname :",
                                                tv::fdOKButton, historyId);
    uint16_t result = Exec(dialog.get());
    name = dialog->FileName();
    return result;
  }

  // The information pane's two rows (the dialog is centred: rows 19 and 20).
  std::string InfoDir() const { return term.Line(19); }
  std::string InfoFile() const { return term.Line(20); }
};

TEST_F(FileDialogTest, ShowsTheLayoutWithFilesThenDirectories) {
  term.Checkpoint([&] {
    EXPECT_TRUE(OnScreen("Datei laden"));
    EXPECT_TRUE(OnScreen("Dateiname :"));
    EXPECT_TRUE(OnScreen("Files"));
    EXPECT_TRUE(OnScreen("OK"));
    EXPECT_TRUE(OnScreen("Cancel"));
    EXPECT_FALSE(OnScreen("Open"));
    EXPECT_NE(term.Line(6).find("*.DBF"), std::string::npos);  // the line starts with the wildcard
    // Two columns filled top down: files first, then the subdirectories; no
    // ".." at the root and nothing that does not match.
    auto alt = term.Find("ALT.DBF"), foto = term.Find("FOTO.DBF");
    auto bilder = term.Find("BILDER\\"), leer = term.Find("LEER\\");
    ASSERT_TRUE(alt && foto && bilder && leer);
    EXPECT_EQ(foto->y, alt->y + 1);
    EXPECT_EQ(bilder->y, foto->y + 1);
    EXPECT_FALSE(OnScreen("NOTE.TXT"));
    EXPECT_FALSE(OnScreen("..\\"));
    EXPECT_NE(InfoDir().find("C:\\*.DBF"), std::string::npos) << InfoDir();
  });
  term.Key("Esc");
  std::string name;
  EXPECT_EQ(Run(name), tv::cmCancel);
}

TEST_F(FileDialogTest, ChoosingByListTakesTheFocusedFile) {
  term.Key("Tab").Key("Down").Checkpoint([&] {
    // The input line follows the list, the pane shows name, size and date.
    EXPECT_NE(term.Line(6).find("FOTO.DBF"), std::string::npos) << term.Line(6);
    EXPECT_NE(InfoFile().find("FOTO.DBF"), std::string::npos) << InfoFile();
    EXPECT_NE(InfoFile().find("1234"), std::string::npos) << InfoFile();
    EXPECT_TRUE(InfoFile().find("am") != std::string::npos || InfoFile().find("pm") != std::string::npos);
  });
  term.Key("Enter");
  std::string name;
  EXPECT_NE(Run(name), tv::cmCancel);
  EXPECT_EQ(name, "C:\\FOTO.DBF");
}

TEST_F(FileDialogTest, DoubleClickTakesTheFile) {
  // The list starts at (18,9) on the screen: ALT.DBF, then FOTO.DBF.
  term.Checkpoint([&] { EXPECT_EQ(term.Find("FOTO.DBF")->y, 10); });
  term.DoubleClick(20, 10);
  std::string name;
  EXPECT_NE(Run(name), tv::cmCancel);
  EXPECT_EQ(name, "C:\\FOTO.DBF");
}

TEST_F(FileDialogTest, TypedNamesBecomeFullUpperCasePaths) {
  struct Case {
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {"alt.dbf", "C:\\ALT.DBF"},
      {"neu", "C:\\NEU.DBF"},                   // a bare name gets the wildcard's extension
      {"  neu  ", "C:\\NEU.DBF"},
      {"bilder.txt", "C:\\BILDER.TXT"},
      {"bilder\\innen", "C:\\BILDER\\INNEN.DBF"},
      {"c:/bilder/x.txt", "C:\\BILDER\\X.TXT"},
      {"\\leer\\neu", "C:\\LEER\\NEU.DBF"},
      {"bilder\\..\\foto", "C:\\FOTO.DBF"},
      {"neu.", "C:\\NEU"},                    // a name ended by "." has no extension
  };
  for (const Case& c : cases) {
    term.Type(c.typed).Key("Enter");
    std::string name;
    EXPECT_EQ(Run(name), tv::cmFileOpen) << c.typed;
    EXPECT_EQ(name, c.expected) << c.typed;
  }
}

TEST_F(FileDialogTest, TypedWildcardChangesTheFilter) {
  term.Type("*.txt").Key("Enter").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("NOTE.TXT"));
    EXPECT_FALSE(OnScreen("FOTO.DBF"));
    EXPECT_TRUE(OnScreen("BILDER\\"));
    EXPECT_NE(InfoDir().find("C:\\*.TXT"), std::string::npos) << InfoDir();
  });
  // The list has the focus now; Enter takes its first entry.
  term.Key("Enter");
  std::string name;
  EXPECT_NE(Run(name), tv::cmCancel);
  EXPECT_EQ(name, "C:\\NOTE.TXT");
}

TEST_F(FileDialogTest, TypedDirectoryIsEnteredAndDotDotLeadsBack) {
  term.Type("bilder").Key("Enter").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("INNEN.DBF"));
    EXPECT_TRUE(OnScreen("..\\"));
    EXPECT_FALSE(OnScreen("FOTO.DBF"));
    EXPECT_NE(InfoDir().find("C:\\BILDER\\*.DBF"), std::string::npos) << InfoDir();
  });
  term.Key("Down").Key("Enter").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("FOTO.DBF"));
    EXPECT_FALSE(OnScreen("INNEN.DBF"));
    EXPECT_NE(InfoDir().find("C:\\*.DBF"), std::string::npos) << InfoDir();
  });
  term.Key("Esc");
  std::string name;
  EXPECT_EQ(Run(name), tv::cmCancel);
}

TEST_F(FileDialogTest, DirectoryChosenInTheListIsEntered) {
  // ALT.DBF, FOTO.DBF, BILDER\, LEER\ : the third entry.
  term.Key("Tab").Key("Down").Key("Down").Key("Enter").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("INNEN.DBF"));
  });
  term.Key("Enter");
  std::string name;
  EXPECT_NE(Run(name), tv::cmCancel);
  EXPECT_EQ(name, "C:\\BILDER\\INNEN.DBF");
}

TEST_F(FileDialogTest, DriveTypedAloneIsEntered) {
  term.Type("bilder").Key("Enter").Key("Tab").Key("Tab").Key("Tab")  // back to the input line
      .Type("c:").Key("Enter").Checkpoint([&] {
        // C: is the drive's current directory, the root.
        EXPECT_TRUE(OnScreen("FOTO.DBF"));
      });
  term.Key("Esc");
  std::string name;
  EXPECT_EQ(Run(name), tv::cmCancel);
}

TEST_F(FileDialogTest, BadNamesAreRefusedWithAMessage) {
  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {"nosuch\\x", "Invalid drive or directory"},
      {"q:", "Invalid drive or directory"},
      {"a b", "Invalid file name."},
      {"viel_zu_lang.dbf", "Invalid file name."},
      {"x.dbfx", "Invalid file name."},
  };
  for (const Case& c : cases) {
    term.Type(c.typed).Key("Enter").Checkpoint([&] {
      EXPECT_TRUE(OnScreen(c.message)) << c.typed;
    });
    term.Key("Enter");  // closes the message; the dialog stays
    term.Key("Esc");
    std::string name;
    EXPECT_EQ(Run(name), tv::cmCancel) << c.typed;
  }
}

TEST_F(FileDialogTest, NameOverSeventyNineCharactersIsRefused) {
  std::string deep = "AAAAAAAA/BBBBBBBB/CCCCCCCC/DDDDDDDD/EEEEEEEE/FFFFFFFF/GGGGGGGG/HHHHHHHH";
  MakeDir(deep);
  ASSERT_EQ(dos::ChDir("C:/" + deep), 0);  // 75 characters
  term.Type("NAME1234.DBF").Key("Enter").Checkpoint([&] {
    EXPECT_TRUE(OnScreen("Invalid file name."));
  });
  term.Key("Enter").Key("Esc");
  std::string name;
  EXPECT_EQ(Run(name), tv::cmCancel);
}

TEST_F(FileDialogTest, HistoryIsSharedByDialogsWithTheSameId) {
  term.Type("foto").Key("Enter");
  std::string name;
  ASSERT_NE(Run(name), tv::cmCancel);

  // Another dialog with 102 offers the name: Down opens the list, Enter
  // takes the entry focused in it (the line's own text is the first).
  term.Key("Down").Checkpoint([&] { EXPECT_TRUE(OnScreen("foto")); });
  term.Key("Enter").Key("Enter");
  ASSERT_NE(Run(name), tv::cmCancel);
  EXPECT_EQ(name, "C:\\FOTO.DBF");

  // A dialog with another id does not.
  term.Key("Down").Checkpoint([&] { EXPECT_FALSE(OnScreen("foto")); });
  term.Key("Esc").Key("Esc");
  EXPECT_EQ(Run(name, 7), tv::cmCancel);
}

TEST_F(FileDialogTest, EscAndCancelButtonEndWithCancel) {
  term.Key("Esc");
  std::string name;
  EXPECT_EQ(Run(name), tv::cmCancel);
  // The Cancel button: dialog at (15,3) on the screen, button at (35,6).
  term.Checkpoint([&] {
    auto cancel = term.Find("Cancel");
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->y, 9);
  });
  term.Click(53, 9);
  EXPECT_EQ(Run(name), tv::cmCancel);
  // Tab to it and Enter.
  term.Key("Tab").Key("Tab").Key("Tab").Key("Enter");
  EXPECT_EQ(Run(name), tv::cmCancel);
}

TEST_F(FileDialogTest, StartsInTheCurrentDirectory) {
  ASSERT_EQ(dos::ChDir("C:\\BILDER"), 0);
  term.Checkpoint([&] { EXPECT_TRUE(OnScreen("INNEN.DBF")); });
  term.Type("neu").Key("Enter");
  std::string name;
  EXPECT_NE(Run(name), tv::cmCancel);
  EXPECT_EQ(name, "C:\\BILDER\\NEU.DBF");
}

TEST_F(FileDialogTest, WildcardWithDirectoryStartsThere) {
  term.Checkpoint([&] {
    EXPECT_TRUE(OnScreen("INNEN.DBF"));
    EXPECT_NE(InfoDir().find("C:\\BILDER\\*.DBF"), std::string::npos) << InfoDir();
  });
  term.Key("Esc");
  std::string name;
  EXPECT_EQ(Run(name, 102, "c:\\bilder\\*.dbf"), tv::cmCancel);
}

TEST_F(FileDialogTest, AllFilesWildcardLeavesBareNamesAlone) {
  term.Checkpoint([&] {
    EXPECT_TRUE(OnScreen("NOTE.TXT"));
    EXPECT_TRUE(OnScreen("FOTO.DBF"));
  });
  term.Type("readme").Key("Enter");
  std::string name;
  EXPECT_NE(Run(name, 102, "*.*"), tv::cmCancel);
  EXPECT_EQ(name, "C:\\README");
}

}  // namespace
