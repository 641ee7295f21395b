// Names that stand for no regular file (a FIFO, a device, a directory, a
// dangling link, a file the user may not read), in every place the program
// opens a file for its data: the catalogue table, a picture at take-over,
// the volume label file, GRDEX.INI, and the file dialog that opens a
// catalogue. None of them may block, spin or be read as data; each is
// refused as DOS refuses it (2 file not found, 5 access denied). A FIFO or a
// device is not even presented by a directory search: DOS has no such files.
//
// Every kind runs in a child process with an alarm, so a place that blocks
// fails the test instead of hanging it; the unreadable file's child runs as
// an unprivileged user, since root may read anything.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/config.h"
#include "dbf/dbf.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/volume.h"
#include "entry/catalogschema.h"
#include "pictures/picinfo.h"
#include "support/apptest.h"

namespace {

enum class TKind { Fifo, Device, Directory, DanglingLink, Unreadable };

struct TKindCase {
  const char* what;
  TKind kind;
  int error;    // what an open for data gives
  bool listed;  // whether a directory search presents it
};

const TKindCase kKinds[] = {
    {"FIFO", TKind::Fifo, dos::dosFileNotFound, false},
    {"character device", TKind::Device, dos::dosFileNotFound, false},
    {"directory", TKind::Directory, dos::dosAccessDenied, true},
    {"dangling link", TKind::DanglingLink, dos::dosFileNotFound, true},
    {"unreadable file", TKind::Unreadable, dos::dosAccessDenied, true},
};

constexpr int kNoUnprivilegedUser = 90;
constexpr unsigned kAlarmSeconds = 10;

// Lays out an entry of the kind at hostPath.
bool MakeSpecial(TKind kind, const std::string& hostPath) {
  switch (kind) {
    case TKind::Fifo: return mkfifo(hostPath.c_str(), 0644) == 0;
    case TKind::Device: return symlink("/dev/zero", hostPath.c_str()) == 0;
    case TKind::Directory: return mkdir(hostPath.c_str(), 0755) == 0;
    case TKind::DanglingLink: return symlink("gone-long-ago", hostPath.c_str()) == 0;
    case TKind::Unreadable: {
      FILE* file = std::fopen(hostPath.c_str(), "wb");
      if (file == nullptr) return false;
      std::fputs("GIF89a but nobody may read it", file);
      std::fclose(file);
      return chmod(hostPath.c_str(), 0) == 0;
    }
  }
  return false;
}

// One place the program opens a file: lays the special entry out in the
// harness (mk), acts as the program does and returns what went differently
// from what is expected (empty: as expected).
struct TPlace {
  const char* what;
  std::function<std::string(TAppHarness&, const TKindCase&, const std::function<bool(const std::string&)>& mk)> check;
};

std::string Differs(const std::string& what, const std::string& got, const std::string& wanted) {
  return got == wanted ? std::string() : what + ": got \"" + got + "\", wanted \"" + wanted + "\"";
}

const std::vector<TPlace>& Places() {
  static const std::vector<TPlace> places = {
      {"catalogue table",
       [](TAppHarness& h, const TKindCase& k, const auto& mk) {
         if (!mk(h.HostPath("X.DBF"))) return std::string("cannot lay out");
         TDbfTable table;
         DbfOpen(table, "C:\\X.DBF");
         std::string out = Differs("DbfResult", std::to_string(DbfResult), std::to_string(k.error));
         if (table.TableFile.IsOpen()) out += " the table is open";
         DbfClose(table);
         return out;
       }},
      {"picture header",
       [](TAppHarness& h, const TKindCase& k, const auto& mk) {
         if (!mk(h.HostPath("X.GIF"))) return std::string("cannot lay out");
         PictureInfo info;
         const int rc = AnalyzePicture("C:\\X.GIF", info);
         return Differs("AnalyzePicture", std::to_string(rc), std::to_string(k.error)) +
                Differs(" Type", info.Type, "") + Differs(" Size", std::to_string(info.Size), "0");
       }},
      {"picture take-over",
       [](TAppHarness& h, const TKindCase&, const auto& mk) {
         if (!mk(h.HostPath("X.GIF"))) return std::string("cannot lay out");
         std::string box, title;
         h.Term()
             .Checkpoint([&] { box = h.MessageBoxText(); })
             .Key("Enter")
             .Checkpoint([&] { title = h.OnScreen("Neuer Datensatz") ? "shown" : "missing"; })
             .Key("Esc");
         std::string volume, boxName, remark;
         h.App().AddScannedFile("C:\\X.GIF", volume, boxName, remark);
         return Differs("message", dos::Cp437FromUtf8(box), "Kann C:\\X.GIF nicht lesen !"_cp) +
                Differs(" record dialog", title, "shown");
       }},
      {"volume label file",
       [](TAppHarness& h, const TKindCase&, const auto& mk) {
         if (!mk(h.HostPath(".volume-label"))) return std::string("cannot lay out");
         return Differs("label", dos::GetVolumeLabelOf('C'), "");
       }},
      {"GRDEX.INI",
       [](TAppHarness& h, const TKindCase& k, const auto& mk) {
         if (!mk(h.HostPath("GRDEX.INI"))) return std::string("cannot lay out");
         std::string viewer = "old", editor = "old";
         const int rc = ReadToolPaths(ConfigurationFileName, viewer, editor);
         return Differs("ReadToolPaths", std::to_string(rc), std::to_string(k.error)) +
                Differs(" viewer", viewer, "") + Differs(" editor", editor, "");
       }},
      {"file dialog of the catalogue open",
       [](TAppHarness& h, const TKindCase& k, const auto& mk) {
         if (!mk(h.HostPath("X.DBF"))) return std::string("cannot lay out");
         std::string box;
         h.Term().Key("F3").Type("X.DBF").Key("Enter").Checkpoint([&] {
           if (h.OnScreen("nicht öffnen") || h.OnScreen("existiert nicht")) box = h.MessageBoxText();
         });
         // A directory is gone into, as the dialog does with any directory.
         if (k.kind == TKind::Directory) h.Term().Key("Esc");
         else h.Term().Key("Enter");
         h.Term().Wait(0);
         const TRunEnd end = h.Run();
         std::ostringstream ended;
         ended << end;
         std::string out = Differs("run", ended.str(), "MainLoop");
         const std::string wanted = k.kind == TKind::Directory ? ""
                                    : k.listed                   ? "Kann C:\\X.DBF nicht öffnen !"
                                                                 : "C:\\X.DBF existiert nicht !";
         out += Differs(" message", box, wanted);
         if (h.App().DatabaseOpen) out += " a catalogue is open";
         return out;
       }},
  };
  return places;
}

// Runs every place for one kind in a child; 0 when all went as expected.
int RunKindInChild(const TKindCase& k) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(kAlarmSeconds);
    if (k.kind == TKind::Unreadable && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(kNoUnprivilegedUser);
    int failures = 0;
    for (const TPlace& place : Places()) {
      std::string problem;
      {
        TAppHarness harness;
        problem = place.check(harness, k, [&](const std::string& path) { return MakeSpecial(k.kind, path); });
      }
      if (!problem.empty()) {
        std::fprintf(stderr, "%s, %s: %s\n", k.what, place.what, problem.c_str());
        ++failures;
      }
    }
    std::fflush(nullptr);
    _exit(failures == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);  // SIGALRM: a place blocked
  return WEXITSTATUS(status);
}

TEST(SpecialFiles, AreRefusedWithoutWaitingInEveryPlaceAFileIsOpened) {
  for (const TKindCase& k : kKinds) {
    SCOPED_TRACE(k.what);
    const int status = RunKindInChild(k);
    if (status == kNoUnprivilegedUser) {
      std::fprintf(stderr, "%s skipped: root cannot become an unprivileged user here\n", k.what);
      continue;
    }
    EXPECT_EQ(status, 0) << "(see the lines above; 142 means a place blocked)";
  }
}

// The same places with a regular file work as before (the test above would
// also pass if every open failed).
TEST_F(AppTest, RegularFilesInTheSamePlacesAreRead) {
  WriteFile("GRDEX.INI", "VIEW.EXE\r\nEDIT.EXE\r\n");
  WriteFile(".volume-label", "fotos\n");
  std::string viewer, editor;
  EXPECT_EQ(ReadToolPaths(ConfigurationFileName, viewer, editor), 0);
  EXPECT_EQ(viewer, "VIEW.EXE");
  EXPECT_EQ(editor, "EDIT.EXE");
  EXPECT_EQ(dos::GetVolumeLabelOf('C'), "FOTOS");
  WriteFile("X.GIF", std::string("GIF89a\x80\x02\xE0\x01\xF7", 11) + std::string(200, '\0'));
  PictureInfo info;
  EXPECT_EQ(AnalyzePicture("C:\\X.GIF", info), 0);
  EXPECT_EQ(info.Width, 640);
}

}  // namespace
