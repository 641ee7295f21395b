// The shell, the viewer and the editor through the command interpreter: the
// disk prompt, the picture's host path as one argument whatever its name,
// the start messages, and the screen as it was afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/cp437.h"
#include "dos/paths.h"
#include "external/external_fixture.h"
#include "tv/driver/virtualdriver.h"
#include "workspace/commands.h"

namespace {

using exttest::ExternalTest;
using exttest::TCapturedStdout;
using exttest::TScopedEnv;

const exttest::TEntry kFoto{"FOTO.GIF", "A:\\URLAUB\\", "FOTOS1", "3"};

TEST_F(ExternalTest, ViewerGetsThePictureAfterTheDiskPrompt) {
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  const std::string disk = AddDrive('A');
  WriteFile("../" + disk.substr(disk.rfind('/') + 1) + "/URLAUB/foto.gif", "GIF89a");
  TCatalogApp& app = StartWith({kFoto});
  app.ViewerPath = ToolScript("view.sh");
  app.EditorPath = ToolScript("edit.sh");
  std::string prompt, title;
  Term().Key("Alt-F3").Checkpoint([&] {
    prompt = MessageBoxText();
    title = MessageBoxTitle();
  });
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(prompt, "Bitte Datenträger FOTOS1 aus Box 3 in Laufwerk A: einlegen !");
  EXPECT_EQ(title, "Confirm");
  // The host name, found through the drive map whatever its case.
  EXPECT_EQ(ToolCall("view.sh"), (std::vector<std::string>{"1", disk + "/URLAUB/foto.gif"}));
  EXPECT_FALSE(FileExists("edit.sh.out"));
  EXPECT_EQ(Term().SuspendCount(), 1u);

  Term().Key("Alt-F4").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ToolCall("edit.sh"), (std::vector<std::string>{"1", disk + "/URLAUB/foto.gif"}));
  ExpectOnScreen("1 Dateien in der Datenbank.");
}

TEST_F(ExternalTest, RefusedPromptOrUnknownPlaceStartsNothing) {
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  TCatalogApp& app = StartWith({{"MANUELL.GIF", "C:\\BILDER\\", "", "3"}, kFoto});
  app.ViewerPath = ToolScript("view.sh");
  // FOTO.GIF is focused (first by name): Esc and the Cancel button refuse.
  Term().Key("Alt-F3").Key("Esc").Key("Alt-F3").Key("Tab").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // The manual entry without a volume: the message, and no prompt.
  std::string text;
  Term().Key("Down").Key("Alt-F3").Checkpoint([&] { text = MessageBoxText(); }).Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(text, "Zu diesem Bild sind Verzeichnis oder Datenträger nicht bekannt !");
  EXPECT_FALSE(FileExists("view.sh.out"));
  EXPECT_EQ(Term().SuspendCount(), 0u);
}

// File names that an unquoted shell line would turn into commands: each
// reaches the viewer as one argument and nothing else runs.
TEST_F(ExternalTest, NoPictureNameChangesTheCommand) {
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  const std::string disk = AddDrive('A');
  const std::vector<std::string> names = {
      "a'$(touch x1)'.gif", "b c; touch x2.gif", "d\"$(touch x3)\".gif",
      "e`touch x4`.gif",    "$(touch x5).gif",   "f'; touch x6; '.gif",
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    WriteFile("../" + disk.substr(disk.rfind('/') + 1) + "/" + name, "GIF89a");
  }
  std::vector<exttest::TEntry> entries;
  for (const std::string& name : names) {
    std::string dosPath;
    ASSERT_EQ(dos::DosPathOfHost(disk + "/" + name, dosPath), 0) << name;
    entries.push_back({dosPath.substr(3), "A:\\", "DISK", "1"});
  }
  // A name straight from a catalogue, with no such file on the disk.
  entries.push_back({"G';TOUCH X7", "A:\\", "DISK", "1"});
  TCatalogApp& app = StartWith(entries);
  app.ViewerPath = ToolScript("view.sh");
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].name);
    // Entry i of the sorted list; the viewer's notes are read before the next.
    const std::string line = app.EntryList->At(static_cast<int>(i));
    const std::string name = EntryLineTrimmedName(line);
    std::string expected;
    for (size_t k = 0; k < names.size(); ++k)
      if (entries[k].name == name) expected = disk + "/" + names[k];
    std::string text;
    Term().Key("Alt-F3").Key("Enter");
    if (expected.empty()) Term().Checkpoint([&] { text = MessageBoxText(); }).Key("Enter");
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    if (expected.empty()) EXPECT_EQ(text, "A:\\" + name + " existiert nicht !");
    else EXPECT_EQ(ToolCall("view.sh"), (std::vector<std::string>{"1", expected}));
    Term().Key("Down");
  }
  EXPECT_EQ(Term().SuspendCount(), names.size());
  for (const char* made : {"x1", "x2", "x3", "x4", "x5", "x6", "X7", "x7"}) {
    EXPECT_FALSE(FileExists(made)) << made;
    EXPECT_FALSE(FileExists("../" + disk.substr(disk.rfind('/') + 1) + "/" + made)) << made;
  }
}

// A drive that is not there, or a directory missing on the disk: the
// message, and the viewer never gets a path it could not open.
TEST_F(ExternalTest, AbsentDriveOrDirectoryRunsNoViewer) {
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  AddDrive('A');
  TCatalogApp& app = StartWith({{"Foto.gif", "A:\\Urlaub\\1992", "FOTOS1", "3"},
                                {"Z.GIF", "Q:\\X\\", "FOTOS2", "3"}});
  app.ViewerPath = ToolScript("view.sh");
  std::vector<std::string> texts;
  auto note = [&] { texts.push_back(MessageBoxText()); };
  Term().Key("Alt-F3").Key("Enter").Checkpoint(note).Key("Enter").Wait(0);
  Term().Key("Down").Key("Alt-F3").Key("Enter").Checkpoint(note).Key("Enter");
  Term().Checkpoint(note).Key("Esc").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(texts, (std::vector<std::string>{"A:\\Urlaub\\1992\\Foto.gif existiert nicht !",
                                             "Laufwerk Q: ist nicht bereit !",
                                             "Bitte Datenträger FOTOS2 aus Box 3 in Laufwerk Q: einlegen !"}));
  EXPECT_FALSE(FileExists("view.sh.out"));
  EXPECT_EQ(Term().SuspendCount(), 0u);
}

TEST_F(ExternalTest, EmptyViewerRunsNoPicture) {
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  const std::string disk = AddDrive('A');
  // A picture that is also a program: with no viewer it must not run.
  const std::string picture = disk + "/RUN.GIF";
  WriteFile("../" + disk.substr(disk.rfind('/') + 1) + "/RUN.GIF",
            "#!/bin/sh\ntouch '" + HostPath("ran") + "'\n");
  chmod(picture.c_str(), 0755);
  TCatalogApp& app = StartWith({{"RUN.GIF", "A:\\", "DISK", "1"}});
  app.ViewerPath = "";
  Term().Key("Alt-F3").Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(Term().SuspendCount(), 1u);
  EXPECT_FALSE(FileExists("ran"));
}

TEST_F(ExternalTest, StartFailuresShowTheirMessageAfterTheScreenIsBack) {
  WriteFile("plain.txt", "not a program");
  MakeDir("adir");
  const struct {
    std::string comspec, text;
  } cases[] = {
      {"/nonexistent/sh", "Datei nicht gefunden"},
      {HostPath("plain.txt") + "/sh", "Verzeichnis nicht gefunden"},
      {HostPath("plain.txt"), "Zugriff verweigert"},
      {HostPath("adir"), "Zugriff verweigert"},
  };
  StartWith({kFoto});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comspec);
    TScopedEnv comspec("COMSPEC", c.comspec);
    std::string text, title;
    bool suspended = true;
    SendCommand(cmDosShell);
    Term().Checkpoint([&] {
      text = MessageBoxText();
      title = MessageBoxTitle();
      suspended = Term().Suspended();
    });
    Term().Key("Enter").Wait(0);
    TCapturedStdout quiet(HostPath("stdout.txt"));
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(title, "Error");
    EXPECT_FALSE(suspended);
  }
}

TEST_F(ExternalTest, ShellRunsWithTheNoticeAndTheScreenComesBackUnchanged) {
  TScopedEnv comspec("COMSPEC", ToolScript("shell.sh"));
  StartWith({kFoto});
  Term().Key("Down").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  // Everything but the free-memory figure, which the child's run may move.
  auto screen = [this] {
    std::string text;
    for (int y = 0; y < 24; ++y) text += Line(y) + "\n";
    return text + Text(0, 24, 69);
  };
  const std::string before = screen();
  SendCommand(cmDosShell);
  Term().Wait(0);
  {
    TCapturedStdout captured(HostPath("stdout.txt"));
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
  }
  EXPECT_EQ(ReadFile("stdout.txt"), "Mit Exit kommen Sie zurück zu Grafidex");
  EXPECT_EQ(ToolCall("shell.sh"), std::vector<std::string>{"0"});  // interactive: no -c
  EXPECT_EQ(Term().SuspendCount(), 1u);
  EXPECT_EQ(screen(), before);
}

TEST_F(ExternalTest, ShellNeedsNoCatalogue) {
  TScopedEnv comspec("COMSPEC", ToolScript("shell.sh"));
  Start();
  SendCommand(cmDosShell);
  Term().Wait(0);
  TCapturedStdout quiet(HostPath("stdout.txt"));
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(ToolCall("shell.sh"), std::vector<std::string>{"0"});
}

}  // namespace
