#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "dos/errors.h"
#include "dos/interpreter.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TTempTree;

class TScopedEnv {
 public:
  TScopedEnv(const char* name, const char* value) : name_(name) {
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
  std::string command = "cd " + ShellQuote(tree.Root()) + " && cat " + ShellQuote(tree.Path(name)) +
                        " > " + ShellQuote(tree.Path("copy"));
  EXPECT_EQ(RunInterpreterHost("/C " + command), dosOk);
  EXPECT_EQ(tree.Read("copy"), "picture");
  EXPECT_FALSE(tree.Exists("INJECTED"));
  EXPECT_FALSE(tree.Exists("INJECTED2"));
  EXPECT_FALSE(tree.Exists("INJECTED3.gif"));
  EXPECT_EQ(ShellQuote("it's"), "'it'\\''s'");
}

TEST(Interpreter, CommandLineIsConvertedFromCp437) {
  TTempTree tree;
  TScopedEnv comspec("COMSPEC", "/bin/sh");
  EXPECT_EQ(RunInterpreter("/C printf 'Gr\x94\xE1" "e' > " + tree.Path("out")), dosOk);
  EXPECT_EQ(tree.Read("out"), "Gr\xc3\xb6\xc3\x9f" "e");
}

}  // namespace
}  // namespace dos
