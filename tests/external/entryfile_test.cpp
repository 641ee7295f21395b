// The entry's file by its host path: found name by name under the root of
// the entry's drive, never above it; and the viewer, the editor and the
// copy of an extended catalogue on the file its HOSTPATH names, however
// deep, while DIR holds only the start of its directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "dos/hostpath.h"
#include "dos/hostpathtext.h"
#include "dos/paths.h"
#include "external/entryfile.h"
#include "external/external_fixture.h"
#include "external/medium.h"
#include "support/apptest.h"
#include "support/hosttree.h"

namespace {

using exttest::ExternalTest;
using exttest::TScopedEnv;

const std::string kDeepDir =
    "Backup Handy 2026/Interner Speicher/Android/media/com.whatsapp/WhatsApp/Media/"
    "WhatsApp Images/Sent";
const std::string kDeep = kDeepDir + "/IMG-20260612-WA0001.jpg";

void WriteHost(const std::string& path, const std::string& bytes) {
  testsupport::MakeParents(path);
  std::ofstream(path, std::ios::binary) << bytes;
}

class EntryFileTest : public AppTest {
 protected:
  void SetUp() override {
    disk = AddDrive('A');
    WriteHost(disk + "/URLAUB/foto.gif", "GIF89a");
    WriteHost(disk + "/" + kDeep, "deep");
    WriteHost(disk + "/DCIM/Größen.jpg", "umlaut");
    WriteHost(HostPath("GEHEIM.GIF"), "off the drive");
    WriteHost(HostPath("AUSSEN/foto.jpg"), "off the drive");
    symlink(HostPath("GEHEIM.GIF").c_str(), (disk + "/DCIM/raus.jpg").c_str());
    symlink("../URLAUB/foto.gif", (disk + "/DCIM/bleibt.jpg").c_str());
    symlink(HostPath("AUSSEN").c_str(), (disk + "/AUSSEN").c_str());
    App();
  }
  // The host file the entry's file is, or "missing".
  std::string FileOf(const std::string& hostPathText) {
    const TPicturePlace place = PicturePlaceOf("A:\\URLAUB", "FOTOS1", "3", "FOTO.GIF");
    const TEntryFile file = EntryFileOf(place, hostPathText, 'C');
    if (file.path.empty() || LookAtPicture(file.path).missing) return "missing";
    return dos::HostPathForProgram(file.path);
  }
  std::string disk;
};

TEST_F(EntryFileTest, HostPathUnderTheDrivesRootOrMissing) {
  const struct {
    std::string text;
    std::string file;  // below the drive's root; "missing"
  } cases[] = {
      {"", "URLAUB/foto.gif"},  // no host path: DIR and NAME
      {"   ", "URLAUB/foto.gif"},
      {dos::EncodeHostPathText(kDeep), kDeep},
      {dos::EncodeHostPathText("DCIM/Größen.jpg") + "      ", "DCIM/Größen.jpg"},
      {"DCIM/bleibt.jpg", "DCIM/bleibt.jpg"},  // a link that stays on the drive
      {"DCIM/fehlt.jpg", "missing"},
      {"FEHLT/foto.gif", "missing"},
      {"../GEHEIM.GIF", "missing"},
      {"URLAUB/../../GEHEIM.GIF", "missing"},
      {"DCIM/%2E%2E/%2E%2E/GEHEIM.GIF", "missing"},  // dots in their coded form
      {"/etc/passwd", "missing"},
      {"%2Fetc/passwd", "missing"},
      {"URLAUB//foto.gif", "missing"},
      {"URLAUB/./foto.gif", "missing"},
      {"URLAUB/", "missing"},
      {"URLAUB", "missing"},  // a directory is no picture
      {"URLAUB/foto.gif%00.jpg", "missing"},
      {"DCIM/raus.jpg", "missing"},  // a link that leads off the drive
      {"AUSSEN/foto.jpg", "missing"},  // through a linked directory off it
  };
  for (const auto& c : cases) {
    const std::string expected = c.file == "missing" ? c.file : disk + "/" + c.file;
    EXPECT_EQ(FileOf(c.text), expected) << c.text;
  }
}

TEST_F(EntryFileTest, MessagesNameTheHostPathAsCatalogued) {
  const TPicturePlace place = PicturePlaceOf("A:\\URLAUB", "FOTOS1", "3", "FOTO.GIF");
  EXPECT_EQ(EntryFileOf(place, "", 'C').shown, "A:\\URLAUB\\FOTO.GIF");
  const TEntryFile missing = EntryFileOf(place, "DCIM/fehlt.jpg  ", 'C');
  EXPECT_EQ(missing.shown, "A:\\DCIM\\fehlt.jpg");
  const TEntryFile refused = EntryFileOf(place, "../GEHEIM.GIF", 'C');
  EXPECT_EQ(refused.path, "");
  EXPECT_EQ(refused.shown, "A:\\..\\GEHEIM.GIF");
  // Without a drive in DIR, the current drive's root.
  const TPicturePlace here = PicturePlaceOf("\\URLAUB", "FOTOS1", "3", "FOTO.GIF");
  EXPECT_EQ(EntryFileOf(here, "DCIM/x.jpg", 'A').shown, "A:\\DCIM\\x.jpg");
}

TEST(CataloguedLength, BytesWhereSetSizeElsewhere) {
  EXPECT_EQ(CataloguedLength("1234", "      120000000"), "120000000");
  EXPECT_EQ(CataloguedLength("1234", "              0"), "1234");
  EXPECT_EQ(CataloguedLength("1234", ""), "1234");
  EXPECT_EQ(CataloguedLength("", "12x"), "");
  EXPECT_EQ(CataloguedLength(" 12", "-5"), " 12");
}

// An extended catalogue on drive A: the deep picture's DIR is the start of
// its directory, NAME its alias; HOSTPATH names it whole.
class HostFileTest : public ExternalTest {
 protected:
  TCatalogApp& StartExtended(const std::vector<exttest::TEntry>& entries) {
    TCatalogApp& app = StartWith(entries, ExtendedSchema);
    app.ViewerPath = ToolScript("view.sh");
    app.EditorPath = ToolScript("edit.sh");
    return app;
  }
  // The deep picture, catalogued as a scan of an extended catalogue
  // stores it.
  exttest::TEntry DeepEntry(const std::string& bytes = "4") {
    std::string dosDir, dosFile;
    EXPECT_EQ(dos::DosPathOfHost(disk + "/Backup Handy 2026", dosDir), 0);
    EXPECT_EQ(dos::DosPathOfHost(disk + "/" + kDeep, dosFile), 0);
    return {dosFile.substr(dosFile.rfind('\\') + 1), dosDir + "\\", "FOTOS1", "3", "",
            dos::EncodeHostPathText(kDeep), bytes};
  }
  void NoteBox() {
    Term().Checkpoint([this] { boxes.push_back(MessageBoxTitle() + ": " + MessageBoxText()); });
  }

  TScopedEnv comspec{"COMSPEC", std::string("/bin/sh")};
  std::string disk = AddDrive('A');
  std::vector<std::string> boxes;
};

TEST_F(HostFileTest, ViewerEditorAndCopyTakeTheWholeHostPath) {
  WriteHost(disk + "/" + kDeep, "deep");
  StartExtended({DeepEntry()});
  Term().Key("Alt-F3").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ToolCall("view.sh"), (std::vector<std::string>{"1", disk + "/" + kDeep}));
  Term().Key("Alt-F4").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ToolCall("edit.sh"), (std::vector<std::string>{"1", disk + "/" + kDeep}));
  // The copy keeps the host name.
  MakeDir("ZIEL");
  Term().Key("Alt-F5").Key("Enter").Type("C:\\ZIEL").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ReadFile("ZIEL/IMG-20260612-WA0001.jpg"), "deep");
}

TEST_F(HostFileTest, AHostPathOffTheDriveIsAMissingFile) {
  WriteHost(HostPath("GEHEIM.GIF"), "off the drive");
  WriteHost(disk + "/URLAUB/GEHEIM.GIF", "DIR and NAME are not asked");
  StartExtended({{"GEHEIM.GIF", "A:\\URLAUB\\", "FOTOS1", "3", "", "../GEHEIM.GIF"}});
  Term().Key("Alt-F3").Key("Enter");
  NoteBox();
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(boxes, std::vector<std::string>{"Error: A:\\..\\GEHEIM.GIF existiert nicht !"});
  EXPECT_FALSE(FileExists("view.sh.out"));
}

TEST_F(HostFileTest, TheSizeQuestionTakesBytes) {
  WriteHost(disk + "/" + kDeep, "deep");
  StartExtended({DeepEntry("120000000")});
  Term().Key("Alt-F3").Key("Enter");
  NoteBox();
  Term().Key("n").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("ist 4 Bytes gro"), std::string::npos) << boxes[0];
  EXPECT_NE(boxes[0].find("im Katalog stehen 120000000 Bytes"), std::string::npos) << boxes[0];
  EXPECT_FALSE(FileExists("view.sh.out"));
}

}  // namespace
