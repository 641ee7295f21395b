// What the commands refuse before they touch anything: a table without the
// catalogue's fields is not scanned into.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_fixture.h"
#include "intake/intake_fixture.h"

using namespace clitest;

namespace {

// A table file of character fields (name, length) and no records.
std::string TableImage(const std::vector<std::pair<std::string, int>>& fields) {
  std::string out(32, '\0');
  out[0] = 3;
  out[1] = 126;
  out[2] = out[3] = 1;
  const size_t header = 32 + 32 * fields.size() + 1;
  size_t record = 1;
  for (const auto& field : fields) record += static_cast<size_t>(field.second);
  out[8] = static_cast<char>(header & 0xFF);
  out[9] = static_cast<char>(header >> 8);
  out[10] = static_cast<char>(record & 0xFF);
  out[11] = static_cast<char>(record >> 8);
  for (const auto& [name, length] : fields) {
    std::string descriptor(32, '\0');
    descriptor.replace(0, name.size(), name);
    descriptor[11] = 'C';
    descriptor[16] = static_cast<char>(length);
    out += descriptor;
  }
  out += "\x0D\x1A";
  return out;
}

// The catalogue's fields, one of them renamed.
std::vector<std::pair<std::string, int>> CatalogueFieldsWith(const std::string& field,
                                                              const std::string& renamed) {
  std::vector<std::pair<std::string, int>> fields;
  for (const cattest::TCatalogField& f : cattest::kCatalogFields)
    fields.emplace_back(f.name == field ? renamed : f.name, f.length);
  return fields;
}

TEST_F(CliTest, ScanRefusesATableWithoutTheCataloguesFields) {
  const std::string disk = AddDrive('A');
  intake_test::CopyPicture(disk, "G89_256.GIF", "FOTO.GIF");
  const struct {
    const char* file;
    std::string image;
    const char* missing;
  } cases[] = {
      {"LEER.DBF", TableImage({}), "NAME"},
      {"NAMX.DBF", TableImage(CatalogueFieldsWith("NAME", "NAMX")), "NAME"},
      {"KISTE.DBF", TableImage(CatalogueFieldsWith("BOX", "KISTE")), "BOX"},
      {"KLEIN.DBF", TableImage(CatalogueFieldsWith("NAME", "name")), "NAME"},  // names as written
      {"ANDERS.DBF", TableImage({{"TITEL", 20}, {"REMARK", 30}}), "NAME"},
  };
  for (const auto& c : cases) {
    WriteFile(c.file, c.image);
    const TCliRun run = Cli({"scan", "A:", c.file});
    EXPECT_EQ(run.status, 2) << c.file;
    EXPECT_EQ(run.err, std::string("grafidex scan: cannot use ") + c.file +
                           ": not a catalogue (no field " + c.missing + ")\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadFile(c.file), c.image) << c.file;  // nothing stored
  }
  // With the nine fields the same table is scanned into.
  WriteFile("NEUN.DBF", TableImage(CatalogueFieldsWith("", "")));
  EXPECT_EQ(Cli({"scan", "A:", "NEUN.DBF"}).out, "1 picture added, 0 skipped\n");
}

}  // namespace
