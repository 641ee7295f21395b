// The medium after the disk prompt: an empty media slot or a stick of
// another label is named and the prompt comes again until the right one is
// there or the user stops; a medium without a label is taken as it is; a
// picture that is not there runs no tool; a length other than SIZE is asked
// about. The viewer, the editor and the copy all look first.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "external/external_fixture.h"
#include "support/hosttree.h"
#include "tv/driver/virtualdriver.h"

namespace {

using exttest::ExternalTest;
using exttest::TScopedEnv;

const std::string kPrompt = "Bitte Datenträger FOTOS1 aus Box 3 in Laufwerk A: einlegen !";

// Drive A: is a slot for removable media, empty at first; the catalogue
// holds A:\URLAUB\FOTO.GIF of the medium FOTOS1, catalogued with 6 bytes.
class MediumTest : public ExternalTest {
 protected:
  void SetUp() override {
    slot = HostPath("media");
    MakeDir("media");
    AddDrive('A', slot + "/*");
  }
  // A medium in the slot, mounted under the directory name; its picture
  // holds 6 bytes.
  void Insert(const std::string& medium, bool withPicture = true) {
    mkdir((slot + "/" + medium).c_str(), 0755);
    if (withPicture) WriteFile("media/" + medium + "/URLAUB/FOTO.GIF", "GIF89a");
  }
  TCatalogApp& StartCatalogue(const std::string& size = "6") {
    TCatalogApp& app = StartWith({{"FOTO.GIF", "A:\\URLAUB\\", "FOTOS1", "3", size}});
    app.ViewerPath = ToolScript("view.sh");
    app.EditorPath = ToolScript("edit.sh");
    return app;
  }
  // The text and title of the message box on the screen, noted in turn.
  void NoteBox() {
    Term().Checkpoint([this] { boxes.push_back(MessageBoxTitle() + ": " + MessageBoxText()); });
  }
  bool ViewerRan() const { return FileExists("view.sh.out"); }

  TScopedEnv comspec{"COMSPEC", std::string("/bin/sh")};
  std::string slot;
  std::vector<std::string> boxes;
};

TEST_F(MediumTest, EmptySlotAsksAgainUntilTheMediumIsThere) {
  StartCatalogue();
  Term().Key("Alt-F3");
  NoteBox();
  Term().Key("Enter");
  NoteBox();
  Term().Key("Enter");
  NoteBox();
  Term().Checkpoint([this] { Insert("FOTOS1"); }).Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Confirm: " + kPrompt,
                                             "Error: Laufwerk A: ist nicht bereit !",
                                             "Confirm: " + kPrompt}));
  EXPECT_EQ(ToolCall("view.sh"), (std::vector<std::string>{"1", slot + "/FOTOS1/URLAUB/FOTO.GIF"}));
}

TEST_F(MediumTest, AnotherLabelIsNamedAndTheRightOneTaken) {
  Insert("FOTOS2");
  StartCatalogue();
  Term().Key("Alt-F3").Key("Enter");
  NoteBox();
  Term().Key("Enter");
  NoteBox();
  // The stick is swapped while the prompt is up.
  Term().Checkpoint([this] {
    std::rename((slot + "/FOTOS2").c_str(), (slot + "/ZWEITER").c_str());
    Insert("STICK");  // the first by name
    WriteFile("media/STICK/.volume-label", "fotos1\n");  // a label of its own counts
  });
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Im Laufwerk A: liegt der Datenträger FOTOS2 !",
                                             "Confirm: " + kPrompt}));
  EXPECT_EQ(ToolCall("view.sh"), (std::vector<std::string>{"1", slot + "/STICK/URLAUB/FOTO.GIF"}));
}

// A drive that is no slot and has no label file: nothing tells its medium,
// so it is taken.
TEST_F(MediumTest, MediumWithoutLabelIsTakenAsItIs) {
  const std::string b = AddDrive('B');
  WriteFile("../" + b.substr(b.rfind('/') + 1) + "/URLAUB/FOTO.GIF", "GIF89a");
  TCatalogApp& app = StartWith({{"FOTO.GIF", "B:\\URLAUB\\", "FOTOS1", "3", "6"}});
  app.ViewerPath = ToolScript("view.sh");
  Term().Key("Alt-F3").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ToolCall("view.sh"), (std::vector<std::string>{"1", b + "/URLAUB/FOTO.GIF"}));
}

TEST_F(MediumTest, MissingPictureIsNamedAndNoToolRuns) {
  Insert("FOTOS1", false);
  StartCatalogue();
  Term().Key("Alt-F3").Key("Enter");
  NoteBox();
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(boxes, std::vector<std::string>{"Error: A:\\URLAUB\\FOTO.GIF existiert nicht !"});
  EXPECT_FALSE(ViewerRan());
  EXPECT_EQ(Term().SuspendCount(), 0u);
}

// Only a regular file of the medium is the picture: a directory under its
// name, or a link that leads off the medium, is as missing as no file, for
// the viewer, the editor and the copy alike. A link that stays on the
// medium is the picture.
TEST_F(MediumTest, NoRegularFileOfTheMediumIsNoPicture) {
  Insert("FOTOS1", false);
  MakeDir("media/FOTOS1/URLAUB");
  WriteFile("GEHEIM.GIF", "GIF89a");  // on C:, off the medium
  StartCatalogue();
  MakeDir("ZIEL");
  const std::string picture = slot + "/FOTOS1/URLAUB/FOTO.GIF";
  const struct {
    const char* what;
    std::string target;  // of a link under the picture's name; empty: a directory
  } layouts[] = {
      {"a directory", ""},
      {"a link off the medium", HostPath("GEHEIM.GIF")},
      {"a link up and off the medium", "../../../GEHEIM.GIF"},
  };
  const struct {
    const char* key;
    std::string started;  // the note of the tool that must not run
  } commands[] = {{"Alt-F3", "view.sh.out"}, {"Alt-F4", "edit.sh.out"}, {"Alt-F5", ""}};
  for (const auto& layout : layouts) {
    testsupport::RemoveTree(picture);
    ASSERT_EQ(layout.target.empty() ? mkdir(picture.c_str(), 0755)
                                    : symlink(layout.target.c_str(), picture.c_str()),
              0);
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(layout.what) + ", " + command.key);
      boxes.clear();
      Term().Key(command.key).Key("Enter");
      NoteBox();
      Term().Key("Enter").Wait(0);
      EXPECT_EQ(Run(), TRunEnd::MainLoop);
      EXPECT_EQ(boxes, std::vector<std::string>{"Error: A:\\URLAUB\\FOTO.GIF existiert nicht !"});
      if (!command.started.empty()) {
        EXPECT_FALSE(FileExists(command.started));
      }
      ExpectNotOnScreen("Wohin kopieren ?");
      EXPECT_EQ(Term().SuspendCount(), 0u);
    }
  }
  EXPECT_FALSE(FileExists("ZIEL/FOTO.GIF"));
  EXPECT_EQ(ReadFile("GEHEIM.GIF"), "GIF89a");
  // A link to a file of the medium is the picture.
  WriteFile("media/FOTOS1/BILD.GIF", "GIF89a");
  testsupport::RemoveTree(picture);
  ASSERT_EQ(symlink("../BILD.GIF", picture.c_str()), 0);
  Term().Key("Alt-F3").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ToolCall("view.sh"), (std::vector<std::string>{"1", picture}));
  Term().Key("Alt-F5").Key("Enter").Type("C:\\ZIEL").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ReadFile("ZIEL/FOTO.GIF"), "GIF89a");
}

TEST_F(MediumTest, OtherLengthThanCataloguedIsAskedAbout) {
  Insert("FOTOS1");
  StartCatalogue(" 1234");
  Term().Key("Alt-F3").Key("Enter");
  NoteBox();
  Term().Key("n").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(boxes, std::vector<std::string>{
                       "Confirm: FOTO.GIF ist 6 Bytes groß, im Katalog stehen 1234 Bytes. Trotzdem "
                       "fortfahren ?"});
  EXPECT_FALSE(ViewerRan());
  Term().Key("Alt-F3").Key("Enter").Key("y").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ToolCall("view.sh"), (std::vector<std::string>{"1", slot + "/FOTOS1/URLAUB/FOTO.GIF"}));
}

// Every box on the way ends the command when the user does not go on.
TEST_F(MediumTest, EndingAtAnyBoxRunsNothing) {
  Insert("FOTOS2");
  StartCatalogue("1234");
  const struct {
    const char* why;
    std::vector<const char*> keys;
    const char* before;  // what the slot holds before the keys, "" for nothing
  } cases[] = {
      {"Esc at the prompt", {"Esc"}, "FOTOS1"},
      {"Cancel at the prompt", {"Tab", "Enter"}, "FOTOS1"},
      {"Esc at the empty drive", {"Enter", "Esc"}, ""},
      {"Esc at the prompt again", {"Enter", "Enter", "Esc"}, ""},
      {"Esc at the other label", {"Enter", "Esc"}, "FOTOS2"},
      {"Cancel at the prompt after it", {"Enter", "Enter", "Tab", "Enter"}, "FOTOS2"},
      {"No to the other length", {"Enter", "n"}, "FOTOS1"},
      {"Esc at the other length", {"Enter", "Esc"}, "FOTOS1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Term().Checkpoint([&] {
      testsupport::RemoveTree(slot);
      mkdir(slot.c_str(), 0755);
      if (*c.before) Insert(c.before);
    });
    Term().Key("Alt-F3");
    for (const char* key : c.keys) Term().Key(key);
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_FALSE(ViewerRan());
    EXPECT_EQ(Term().SuspendCount(), 0u);
    ExpectOnScreen("1 Dateien in der Datenbank.");
  }
}

// The editor and the copy look at the medium as the viewer does.
TEST_F(MediumTest, EditorAndCopyLookFirstToo) {
  Insert("FOTOS2");
  StartCatalogue();
  MakeDir("ZIEL");
  for (const char* command : {"Alt-F4", "Alt-F5"}) {
    SCOPED_TRACE(command);
    boxes.clear();
    Term().Key(command).Key("Enter");
    NoteBox();
    Term().Key("Enter");
    NoteBox();
    Term().Key("Esc").Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: Im Laufwerk A: liegt der Datenträger FOTOS2 !",
                                               "Confirm: " + kPrompt}));
  }
  EXPECT_FALSE(FileExists("edit.sh.out"));
  ExpectNotOnScreen("Wohin kopieren ?");
  // With the right medium the copy goes on to its target.
  std::rename((slot + "/FOTOS2").c_str(), (slot + "/FOTOS1").c_str());
  Term().Key("Alt-F5").Key("Enter").Type("C:\\ZIEL").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ReadFile("ZIEL/FOTO.GIF"), "GIF89a");
}

}  // namespace
