/*
 * Text files are read and written here with DOS rules for line ends, Ctrl-Z and a 255-byte line
 * limit. The same content goes through ReadLine, ReadText and SplitTextLines, which must agree on
 * where lines and text end. The writer tests then go through DOS paths and read the bytes back
 * from the host, and the last one forces a write failure that Close must report.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "dos/errors.h"
#include "dos/textfile.h"
#include "dos_fixture.h"

namespace dos {
namespace {

using testing::TScopedDrives;
using testing::TTempTree;

// Eof has to turn true right after the last line's end and at a Ctrl-Z, or the loop would add an
// empty line that the file does not have.
std::vector<std::string> ReadAll(const std::string& hostPath) {
  TTextReader reader;
  EXPECT_EQ(reader.OpenHost(hostPath), dosOk);
  std::vector<std::string> lines;
  while (!reader.Eof()) {
    std::string line;
    EXPECT_EQ(reader.ReadLine(line), dosOk);
    lines.push_back(line);
  }
  return lines;
}

TEST(TextReader, LineEndsCtrlZAndLongLines) {
  const std::string long300(300, 'x');
  struct Case {
    std::string content;
    std::vector<std::string> lines;
  };
  // CR LF is one line end but LF CR is two, so "a\n\rb" has an empty line in the middle. A line
  // end at the very end starts no further line. Ctrl-Z ends the text even inside a line: "b\x1A"
  // "c" gives "b". Of a 300-byte line the first 255 bytes stay and the rest is skipped, so the
  // next line is still "next".
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"last line", {"last line"}},
      {"a\r\nb\x1A" "c\r\nd", {"a", "b"}},
      {"\x1A" "anything", {}},
      {long300 + "\r\nnext", {std::string(255, 'x'), "next"}},
      {std::string(255, 'y') + "\n", {std::string(255, 'y')}},
      {std::string("\x84\x94\x81\xE1\r\n"), {"\x84\x94\x81\xE1"}},
  };
  TTempTree tree;
  for (const Case& c : cases) {
    tree.File("t.txt", c.content);
    EXPECT_EQ(ReadAll(tree.Path("t.txt")), c.lines) << c.content.substr(0, 20);
    // The whole text at once, and split by the same rules.
    TTextReader reader;
    ASSERT_EQ(reader.OpenHost(tree.Path("t.txt")), dosOk);
    std::string text;
    EXPECT_EQ(reader.ReadText(text, 1000), dosOk);
    // Without a Ctrl-Z, find gives npos and the whole content is expected. ReadText keeps the line
    // ends as they are and does not cut lines at 255 bytes.
    EXPECT_EQ(text, c.content.substr(0, c.content.find('\x1A'))) << c.content.substr(0, 20);
    EXPECT_TRUE(reader.Eof());
    std::vector<std::string> split;
    SplitTextLines(c.content, split);
    EXPECT_EQ(split, c.lines) << c.content.substr(0, 20);
  }
}

TEST(TextReader, LineEndsAcrossTheBufferBoundary) {
  TTempTree tree;
  // CR as the buffer's last byte, LF as the next buffer's first.
  std::string content(64 * 1024 - 1, 'a');
  // The 65,535 letters fill offsets 0 to 65,534, which puts CR at 65,535 and LF at 65,536.
  content += "\r\nend";
  // A line end every 101 bytes leaves lines of at most 100 letters, below the 255-byte limit, and
  // the bound keeps the final CR LF untouched.
  for (size_t i = 100; i < content.size() - 5; i += 101) content[i] = '\n';
  tree.File("t.txt", content);
  std::vector<std::string> lines = ReadAll(tree.Path("t.txt"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "end");
  EXPECT_EQ(lines[lines.size() - 2], std::string(lines[lines.size() - 2].size(), 'a'));

  // SplitTextLines gets the same text in one piece; a CR LF counted twice at the boundary would
  // give the reader an extra empty line and the lists would differ.
  std::vector<std::string> split;
  SplitTextLines(content, split);
  EXPECT_EQ(split, lines);

  // A line longer than the whole buffer keeps its first 255 bytes; the text
  // read at once is all there, across the buffer's ends.
  const std::string longText = "x\n" + std::string(70000, 'b') + "\r\nend";
  tree.File("long.txt", longText);
  EXPECT_EQ(ReadAll(tree.Path("long.txt")), (std::vector<std::string>{"x", std::string(255, 'b'), "end"}));
  TTextReader reader;
  ASSERT_EQ(reader.OpenHost(tree.Path("long.txt")), dosOk);
  std::string text;
  EXPECT_EQ(reader.ReadText(text, 100), dosOk);  // no more than asked for
  EXPECT_EQ(text, longText.substr(0, 100));
  EXPECT_FALSE(reader.Eof());
  // Reading starts over at the first byte, and the next ReadText replaces the 100 bytes already in
  // the string.
  ASSERT_EQ(reader.Rewind(), dosOk);
  EXPECT_EQ(reader.ReadText(text, longText.size()), dosOk);
  EXPECT_EQ(text, longText);
  EXPECT_TRUE(reader.Eof());
}

TEST(TextWriter, WritesCrLfAndOpensThroughDosPaths) {
  TTempTree tree;
  tree.Dir("out");
  TScopedDrives drives("C=" + tree.Root());
  {
    TTextWriter writer;
    ASSERT_EQ(writer.Create("C:\\OUT\\REPORT.TXT"), dosOk);
    EXPECT_EQ(writer.WriteLine("Gr\x94\xE1" "e"), dosOk);
    // Write adds no line end, so this and the next call make the single line "a,b".
    EXPECT_EQ(writer.Write("a,"), dosOk);
    EXPECT_EQ(writer.WriteLine("b"), dosOk);
    EXPECT_EQ(writer.Close(), dosOk);
  }
  EXPECT_EQ(tree.Read("out/REPORT.TXT"), "Gr\x94\xE1" "e\r\na,b\r\n");
  {
    TTextWriter writer;
    ASSERT_EQ(writer.Append("c:\\out\\report.txt"), dosOk);
    EXPECT_EQ(writer.WriteLine(""), dosOk);
  }  // closed by its destructor
  EXPECT_EQ(tree.Read("out/REPORT.TXT"), "Gr\x94\xE1" "e\r\na,b\r\n\r\n");
  TTextReader reader;
  ASSERT_EQ(reader.Open("C:\\OUT\\REPORT.TXT"), dosOk);
  std::string line;
  EXPECT_EQ(reader.ReadLine(line), dosOk);
  EXPECT_EQ(line, "Gr\x94\xE1" "e");

  TTextWriter writer;
  EXPECT_EQ(writer.Create("C:\\NOWHERE\\X.TXT"), dosPathNotFound);
  // The reader still had unread lines of the report; after the failed Open it stands at the end,
  // so a loop on Eof stops at once.
  EXPECT_EQ(reader.Open("C:\\OUT\\MISSING.TXT"), dosFileNotFound);
  EXPECT_TRUE(reader.Eof());
}

// A full disk, made by a file size limit of 4 bytes (a device such as
// /dev/full is no file and is refused).
TEST(TextWriter, FullDiskIsAWriteError) {
  TTempTree tree;
  TTextWriter writer;
  ASSERT_EQ(writer.CreateHost(tree.Path("FULL.TXT")), dosOk);
  // By default this signal ends the process when a write passes the limit; ignored, the write
  // fails with an error instead.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Only the soft limit drops; with the hard limit kept, the old value can be set again without
  // privileges.
  const rlimit limited{4, saved.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  writer.WriteLine("longer than four bytes");
  const int closed = writer.Close();
  // The limit holds for the whole process, so it is lifted before the results are checked.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(closed, dosDiskWriteError);
  EXPECT_EQ(writer.CreateHost("/dev/full"), dosAccessDenied);
}

}  // namespace
}  // namespace dos
