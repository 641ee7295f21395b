/*
 * Checks how the command interpreter is chosen, how its arguments are built, which codes a failed
 * start gives and what happens to a running child when a stop is asked for. The tests set COMSPEC
 * for their own scope and start real shells, which leave results in a scratch tree. In the signal
 * tests a handler turns the signal into a stop request, RunInterpreter passes it on to the child,
 * and elapsed time tells an ended child from one that was given up. Signal handlers, environment
 * and stop request belong to the whole process, so scope objects put them back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "dos/errors.h"
#include "dos/interpreter.h"
#include "dos/stoprequest.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TTempTree;

// Sets or, with a null value, removes an environment variable until the end of the scope. The name
// is kept as a pointer and must outlive the object, as a literal does.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because setenv may invalidate the pointer from getenv. An empty
    // optional means that the variable was not set, which is not the same as an empty value.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~TScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Interpreter, ChosenFromComspecThenShell) {
  {
    TScopedEnv comspec("COMSPEC", "/bin/dash");
    TScopedEnv shell("SHELL", "/bin/bash");
    EXPECT_EQ(InterpreterPath(), "/bin/dash");
  }
  {
    TScopedEnv comspec("COMSPEC", nullptr);
    TScopedEnv shell("SHELL", "/bin/bash");
    EXPECT_EQ(InterpreterPath(), "/bin/bash");
  }
  // An empty COMSPEC counts as not set, and without SHELL the choice falls to /bin/sh.
  TScopedEnv comspec("COMSPEC", "");
  TScopedEnv shell("SHELL", nullptr);
  EXPECT_EQ(InterpreterPath(), "/bin/sh");
}

TEST(Interpreter, CommandLines) {
  using Args = std::vector<std::string>;
  struct Case {
    const char* line;
    Args args;
  };
  // The switch is recognised in either case, but only before a blank or the end of the line.
  // /Cecho is therefore a command in itself and is passed on whole.
  const Case cases[] = {
      {"", {}},
      {"   ", {}},
      {"/C view 'a b.gif'", {"-c", "view 'a b.gif'"}},
      {"/c  echo hi", {"-c", "echo hi"}},
      {"/C", {"-c", ""}},
      {"/C  ", {"-c", ""}},
      {"/Cecho", {"-c", "/Cecho"}},
      {"echo plain", {"-c", "echo plain"}},
  };
  for (const Case& c : cases) EXPECT_EQ(InterpreterArguments(c.line), c.args) << c.line;
}

TEST(Interpreter, RunsAndMapsStartFailures) {
  TTempTree tree;
  tree.File("not-executable", "echo hi\n");
  tree.File("plain-file");
  chmod(tree.Path("not-executable").c_str(), 0644);
  struct Case {
    std::string comspec;
    int code;
  };
  // The codes tell a missing program, a plain file used as a directory and something that cannot
  // be executed apart. A directory as interpreter counts among the last.
  const Case cases[] = {
      {"/bin/sh", dosOk},
      {tree.Path("missing-program"), dosFileNotFound},
      {tree.Path("missing-dir/sh"), dosFileNotFound},
      {tree.Path("plain-file/sh"), dosPathNotFound},
      {tree.Path("not-executable"), dosAccessDenied},
      {tree.Root(), dosAccessDenied},
      {"no-such-interpreter-anywhere", dosFileNotFound},
  };
  for (const Case& c : cases) {
    TScopedEnv comspec("COMSPEC", c.comspec.c_str());
    // The result tells only whether the interpreter could be started, so exit 3 still gives dosOk.
    EXPECT_EQ(RunInterpreter("/C exit 3"), c.code) << c.comspec;
  }
  TScopedEnv comspec("COMSPEC", "sh");  // a bare name is looked up in PATH
  int status = -1;
  EXPECT_EQ(RunInterpreter("/C exit 3", &status), dosOk);
  EXPECT_EQ(status, 3);  // the child's own result, for those who want it
}

TEST(Interpreter, QuotedFileNamesExecuteNothing) {
  TTempTree tree;
  const std::string name = "it's $(touch INJECTED) `touch INJECTED2` a b;touch INJECTED3.gif";
  tree.File(name, "picture");
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  // The shell changes into the tree first, so a command that escaped from the quoted name would
  // create its file where the checks below look.
  std::string command = "cd " + ShellQuote(tree.Root()) + " && cat " + ShellQuote(tree.Path(name)) +
                        " > " + ShellQuote(tree.Path("copy"));
  EXPECT_EQ(RunInterpreterHost("/C " + command), dosOk);
  EXPECT_EQ(tree.Read("copy"), "picture");
  EXPECT_FALSE(tree.Exists("INJECTED"));
  EXPECT_FALSE(tree.Exists("INJECTED2"));
  EXPECT_FALSE(tree.Exists("INJECTED3.gif"));
  // A single quote cannot stand inside single quotes: the quoted text is closed, an escaped quote
  // is added and the text is opened again.
  EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
}

TEST(Interpreter, CommandLineIsConvertedFromCp437) {
  TTempTree tree;
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  // The literal is split before the e because a hex escape would take it as one more digit. The
  // two code page bytes arrive in the file as two-byte UTF-8 letters.
  EXPECT_EQ(RunInterpreter("/C printf 'Gr\x94\xE1" "e' > " + tree.Path("out")), dosOk);
  EXPECT_EQ(tree.Read("out"), "Gr\xc3\xb6\xc3\x9f" "e");
}

// The termination signals as the terminal driver takes them: a stop request
// with the signal, and the wait that the signal interrupts.
class TStopOnSignals {
 public:
  TStopOnSignals() {
    // The structure is zeroed, so SA_RESTART is not set and a blocking wait returns when the
    // signal arrives.
    struct sigaction action {};
    action.sa_handler = [](int signal) { RequestStop(signal); };
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &saved_[i]);
    ClearStopRequest();
  }
  ~TStopOnSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
    ClearStopRequest();
  }
  TStopOnSignals(const TStopOnSignals&) = delete;
  TStopOnSignals& operator=(const TStopOnSignals&) = delete;

  static constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

 private:
  struct sigaction saved_[std::size(kSignals)] {};
};

// Whether a process still runs (a zombie has ended).
bool Runs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidText, name, state;
  // The state is the third word only while the program name has no blanks, which holds for the
  // shells and sleep used here. A process that is gone has no such file, and the failed read gives
  // false.
  return stat >> pidText >> name >> state && state != "Z";
}

bool EndsWithin(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (Runs(pid)) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

pid_t PidIn(const TTempTree& tree, const std::string& file) {
  // Stays 0 if the file cannot be opened.
  pid_t pid = 0;
  std::ifstream(tree.Path(file)) >> pid;
  return pid;
}

// The child runs in a process group of its own. A termination signal for
// the program while it runs (sent by a helper of the child's, once the child
// waits) goes to that whole group, and the wait ends with the child.
TEST(Interpreter, ATerminationSignalGoesToTheChildsGroup) {
  TTempTree tree;
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  TStopOnSignals stops;
  for (int signal : TStopOnSignals::kSignals) {
    SCOPED_TRACE(signal);
    // The request of the previous round would otherwise end this child at its start.
    ClearStopRequest();
    // SIGINT is ignored by a command run in the background of a script.
    const std::string grandchild = signal == SIGINT ? "" : "sleep 30 & echo $! > grandchild; ";
    // The shell writes its process id and group, fields 1 and 5 of its stat line, then becomes
    // sleep through exec and keeps that id. The background helper signals the test process after
    // 0.3 seconds.
    const std::string line = "/C cd '" + tree.Root() + "' && cut -d' ' -f1,5 /proc/$$/stat > ids; " + grandchild +
                             "(sleep 0.3; kill -" + std::to_string(signal) + " " + std::to_string(getpid()) +
                             ") & exec sleep 30";
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    EXPECT_EQ(RunInterpreter(line, &status), dosOk);
    // Waiting the full second for a child that stays would end at about 1.3 seconds, so a shorter
    // time shows that the signal ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200));
    EXPECT_EQ(StopSignal(), signal);
    // Death by a signal is reported in the shell's way: 143 for SIGTERM, which is 15.
    EXPECT_EQ(status, 128 + signal);
    pid_t pid = 0, group = 0;
    std::ifstream(tree.Path("ids")) >> pid >> group;
    EXPECT_GT(pid, 0);
    // A group number equal to the process id means that the child leads its own group.
    EXPECT_EQ(group, pid);
    EXPECT_NE(group, getpgrp());
    if (!grandchild.empty()) {
      EXPECT_TRUE(EndsWithin(PidIn(tree, "grandchild"), std::chrono::seconds(2)));
    }
  }
}

// A child that takes no notice of the signal is waited for one second, not
// for ever; it is left to itself.
TEST(Interpreter, AChildThatStaysIsWaitedForOneSecond) {
  TTempTree tree;
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  TStopOnSignals stops;
  // An ignored signal stays ignored in the programs a shell starts, so sleep does not react to
  // TERM either. The process id is written before the signal goes to the parent, so the file is
  // ready when the wait is given up.
  const std::string line = "/C trap '' TERM; echo $$ > '" + tree.Path("pid") + "'; kill -TERM $PPID; sleep 30";
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  EXPECT_EQ(RunInterpreter(line, &status), dosOk);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, std::chrono::milliseconds(950));
  EXPECT_LT(waited, std::chrono::milliseconds(1900));
  // No exit status is known for a child that was left running.
  EXPECT_EQ(status, -1);
  const pid_t child = PidIn(tree, "pid");
  // This must stop the test if no id was read: with 0 the kill below would hit the test's own
  // group.
  ASSERT_GT(child, 0);
  EXPECT_TRUE(Runs(child));
  // The negative id reaches the shell and its sleep together, and SIGKILL cannot be ignored. The
  // child still belongs to this process, so waitpid then collects it.
  kill(-child, SIGKILL);
  int ended = 0;
  waitpid(child, &ended, 0);
}

// A stop asked for before the child starts ends it at once.
TEST(Interpreter, AStopRequestBeforeTheStartEndsTheChildAtOnce) {
  TTempTree tree;
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  TStopOnSignals stops;
  RequestStop(SIGHUP);
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  EXPECT_EQ(RunInterpreter("/C sleep 30", &status), dosOk);
  // The limit lies below the one second allowed to a stubborn child, so the child must have ended
  // from the signal.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
  EXPECT_EQ(status, 128 + SIGHUP);
}

}  // namespace
}  // namespace dos
