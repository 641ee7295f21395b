// One program per catalogue: a catalogue that another program holds (by its
// lock, or a live lock file beside it) is neither opened nor created anew,
// and keeps every byte; reading it (the table import) needs no lock; once the
// other program has closed it, it opens.
// A new catalogue is never the chosen form file.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "catalog_fixture.h"
#include "dos/lockholder.h"
#include "exchange/exchange.h"

namespace cattest {
namespace {

namespace fs = std::filesystem;

const char* const kInUse = "Die Datei C:\\KAT.DBF wird schon von einem anderen Programm benutzt !";

// The other program: its own application in a child process, which opens
// KAT.DBF through F3, says so through opened, and closes it with F2 once
// told through close. It ends with 0 when all went as scripted.
class TOtherProgram {
 public:
  explicit TOtherProgram(TCatalogHarness& harness) {
    int opened[2], close[2];
    if (pipe(opened) != 0 || pipe(close) != 0) return;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      ::close(opened[0]);
      ::close(close[1]);
      if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(3);
      harness.ScriptOpen("KAT");
      harness.Term().Key("Enter");  // the loader's message
      harness.Term().Checkpoint([&] {
        char c = harness.App().DatabaseOpen ? 'o' : 'n';
        if (write(opened[1], &c, 1) != 1 || read(close[0], &c, 1) != 1) _exit(5);
      });
      harness.Term().Key("F2").Wait(0);
      harness.Run();
      _exit(harness.App().DatabaseOpen ? 4 : 0);
    }
    ::close(opened[1]);
    ::close(close[0]);
    char c = 0;
    open_ = read(opened[0], &c, 1) == 1 && c == 'o';
    ::close(opened[0]);
    closeFd_ = close[1];
  }
  ~TOtherProgram() { Close(); }
  bool Opened() const { return open_; }
  // Tells it to close the catalogue and end; its exit status.
  int Close() {
    if (pid_ <= 0) return -1;
    if (write(closeFd_, "c", 1) != 1) return -1;
    ::close(closeFd_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int closeFd_ = -1;
  bool open_ = false;
};

using LockTest = CatalogTest;

TEST_F(LockTest, ACatalogueAnotherProgramHoldsIsLeftToItUntilItIsClosed) {
  WriteCatalog("KAT.DBF", Live({"A.GIF", "B.GIF"}));
  const std::string image = ReadFile("KAT.DBF");
  TOtherProgram other(*this);
  ASSERT_TRUE(other.Opened());

  // F3: the message, nothing open.
  Start();
  std::string box, title;
  ScriptOpenAndConfirm("KAT", &box, &title);
  Term().Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(box, kInUse);
  EXPECT_EQ(title, "Error");
  EXPECT_FALSE(App().DatabaseOpen);
  EXPECT_TRUE(ListedNames().empty());

  // "Neue Datenbank" under its name: the message, the file not emptied.
  box.clear();
  Term().Key("Alt-D").Key("n").Type("KAT").Key("Enter").Checkpoint([&] { box = ModalText(); });
  Term().Key("Enter").Wait(0);
  EXPECT_EQ(Run(), TRunEnd::MainLoop);
  EXPECT_EQ(box, kInUse);
  EXPECT_FALSE(App().DatabaseOpen);
  EXPECT_EQ(ReadFile("KAT.DBF"), image);

  // Reading it needs no lock: the table import takes its entries over.
  App().CreateDatabase("C:\\NEU.DBF");
  Term().Key("Enter");  // the import's count
  App().ImportForeignTable("C:\\KAT.DBF", DefaultFieldMapping());
  EXPECT_EQ(ListedNames(), (std::vector<std::string>{"A.GIF", "B.GIF"}));
  EXPECT_EQ(ReadFile("KAT.DBF"), image);

  // Once the other program has closed it, it opens.
  EXPECT_EQ(other.Close(), 0);
  EXPECT_EQ(OpenCatalog("KAT"), "Die Datei C:\\KAT.DBF enthält     2 Datensätze.");
  EXPECT_TRUE(App().DatabaseOpen);
  EXPECT_EQ(App().DatabaseFileName, "C:\\KAT.DBF");
  EXPECT_EQ(ReadFile("KAT.DBF"), image);
}

// The lock file beside a catalogue (left by a program on a file system that
// keeps no locks) is honoured here too, where the lock call works: a live
// one keeps the catalogue closed and its file whole, another host's is named
// on a second line, a stale one is passed over.
TEST_F(LockTest, ALiveLockFileBesideTheCatalogueKeepsItClosed) {
  WriteCatalog("KAT.DBF", Live({"A.GIF", "B.GIF"}));
  const std::string image = ReadFile("KAT.DBF");
  dos::TLockHolder otherHost = dos::ThisProcess();
  otherHost.host = "fotoserver";
  dos::TLockHolder gone = dos::ThisProcess();
  gone.bootId = "00000000-0000-0000-0000-000000000000";
  Start();
  // The second line as the box holds it (a line end is a character of its
  // text, shown here in its code page form).
  const std::string otherHostBox = kInUse + dos::Utf8FromCp437("\nRechner: fotoserver");
  for (const auto& [holder, box] : {std::pair{otherHost, otherHostBox}, std::pair{dos::ThisProcess(), std::string(kInUse)}}) {
    SCOPED_TRACE(box);
    WriteFile("KAT.LCK", dos::LockFileText(holder));
    std::string shown;
    ScriptOpenAndConfirm("KAT", &shown);
    Term().Wait(0);
    EXPECT_EQ(Run(), TRunEnd::MainLoop);
    EXPECT_EQ(shown, box);
    EXPECT_FALSE(App().DatabaseOpen);
    // Nor made anew under its name.
    shown.clear();
    Term().Checkpoint([&] { shown = ModalText(); }).Key("Enter");
    App().CreateDatabase("C:\\KAT.DBF");
    EXPECT_EQ(shown, box);
    EXPECT_FALSE(App().DatabaseOpen);
    EXPECT_EQ(ReadFile("KAT.DBF"), image);
  }
  WriteFile("KAT.LCK", dos::LockFileText(gone));
  EXPECT_EQ(OpenCatalog("KAT"), "Die Datei C:\\KAT.DBF enthält     2 Datensätze.");
  EXPECT_TRUE(App().DatabaseOpen);
}

// The chosen form file, by its name, another spelling or a hard link, is not
// made into a catalogue: refused, and it keeps its text.
TEST_F(LockTest, TheChosenFormFileIsNotMadeACatalogue) {
  WriteFile("LISTE.FRM", "{NAME} {DIR}\r\n");
  MakeDir("SUB");
  ASSERT_EQ(link(HostPath("LISTE.FRM").c_str(), HostPath("SUB/HART.DBF").c_str()), 0);
  TCatalogApp& app = Start();
  app.FormFileName = "C:\\LISTE.FRM";
  for (const char* name : {"C:\\LISTE.FRM", "C:\\SUB\\..\\liste.frm", "LISTE.FRM", "C:\\SUB\\HART.DBF"}) {
    SCOPED_TRACE(name);
    std::string box;
    Term().Checkpoint([&] { box = ModalText(); }).Key("Enter");
    app.CreateDatabase(name);
    EXPECT_EQ(box, "Kann " + std::string(name) + " nicht anlegen !");
    EXPECT_FALSE(app.DatabaseOpen);
    EXPECT_EQ(ReadFile("LISTE.FRM"), "{NAME} {DIR}\r\n");
  }
  // Any other name is made as ever.
  app.CreateDatabase("C:\\NEU.DBF");
  EXPECT_TRUE(app.DatabaseOpen);
  EXPECT_EQ(ReadFile("NEU.DBF").size(), 322u);
}

}  // namespace
}  // namespace cattest
