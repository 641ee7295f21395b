/*
 * Print jobs are followed from the setting to what arrives at the target: the setting's text picks
 * a file or a command, and a job then goes through Open, WriteLine and Close. A file gets the
 * CP437 bytes with CR LF, a command gets UTF-8 with LF. A failing target may show only at Close,
 * so its result counts.
 */
#include <gtest/gtest.h>

#include "dos/errors.h"
#include "dos/printer.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TTempTree;

TEST(Printer, Settings) {
  struct Case {
    const char* value;
    bool pipe;
    const char* target;
  };
  // Unset, empty and a bare bar all fall back to the command "lp"; the bar and the blank after it
  // are not part of the target.
  const Case cases[] = {
      {nullptr, true, "lp"},
      {"", true, "lp"},
      {"|", true, "lp"},
      {"| lpr -P office", true, "lpr -P office"},
      {"/dev/usb/lp0", false, "/dev/usb/lp0"},
  };
  for (const Case& c : cases) {
    TPrinterTarget target = ParsePrinterSetting(c.value);
    EXPECT_EQ(target.pipe, c.pipe) << (c.value ? c.value : "(unset)");
    EXPECT_EQ(target.target, c.target) << (c.value ? c.value : "(unset)");
  }
}

TEST(Printer, FileGetsRawCp437WithCrLf) {
  TTempTree tree;
  TPrintJob job;
  ASSERT_EQ(job.Open({false, tree.Path("lpt1")}), dosOk);
  EXPECT_EQ(job.WriteLine("Gr\x94\xE1" "e"), dosOk);
  EXPECT_EQ(job.WriteLine(""), dosOk);
  EXPECT_EQ(job.Close(), dosOk);
  ASSERT_EQ(job.Open({false, tree.Path("lpt1")}), dosOk);  // the next job follows
  EXPECT_EQ(job.WriteLine("2"), dosOk);
  EXPECT_EQ(job.Close(), dosOk);
  EXPECT_EQ(tree.Read("lpt1"), "Gr\x94\xE1" "e\r\n\r\n2\r\n");
  EXPECT_EQ(job.Open({false, tree.Path("no/such/dir")}), dosPathNotFound);
  // This device opens normally but refuses data with "no space left", so Close has to report the
  // loss.
  ASSERT_EQ(job.Open({false, "/dev/full"}), dosOk);
  job.WriteLine("x");
  EXPECT_EQ(job.Close(), dosDiskWriteError);
}

TEST(Printer, CommandGetsUtf8Text) {
  TTempTree tree;
  TPrintJob job;
  ASSERT_EQ(job.Open({true, "cat > '" + tree.Path("spool") + "'"}), dosOk);
  EXPECT_EQ(job.WriteLine("Gr\x94\xE1" "e \xDB\xB0"), dosOk);
  // The form feed goes through as a control byte, not as the CP437 picture character of that code.
  EXPECT_EQ(job.WriteLine("\x0C" "page"), dosOk);
  EXPECT_EQ(job.Close(), dosOk);
  EXPECT_EQ(tree.Read("spool"), "Gr\xc3\xb6\xc3\x9f" "e \xe2\x96\x88\xe2\x96\x91\n\x0cpage\n");
}

TEST(Printer, FailingCommandIsAWriteFailure) {
  for (const char* command : {"exit 3", "no-such-spooler-program", "kill -9 $$"}) {
    TPrintJob job;
    ASSERT_EQ(job.Open({true, command}), dosOk) << command;
    job.WriteLine("x");
    EXPECT_EQ(job.Close(), dosDiskWriteError) << command;
  }
  // A command that stops reading makes the writes fail, not the program die.
  TPrintJob job;
  ASSERT_EQ(job.Open({true, "exit 0"}), dosOk);
  int result = dosOk;
  const std::string line(4000, 'x');
  // About 8 MB is far more than a pipe holds, so a write meets the closed end even if the command
  // is slow to exit.
  for (int i = 0; i < 2000 && result == dosOk; ++i) result = job.WriteLine(line);
  EXPECT_EQ(result, dosDiskWriteError);
  EXPECT_EQ(job.Close(), dosDiskWriteError);
}

}  // namespace
}  // namespace dos
