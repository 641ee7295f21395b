// Shared pieces of the command-line tests: the commands run in-process on a
// temporary drive C: (the working directory), catalogues written byte by
// byte from the file format, and a look at a file that must stay as it was.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <string>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "cli/args.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "dos/cp437.h"
#include "entry/catalogschema.h"
#include "entry/entrystore.h"
#include "support/apptest.h"

namespace clitest {

struct TCliRun {
  int status = -1;
  std::string out, err;
};

// One record in table order (NAME DIR VOLUME BOX SIZE RES COLORS TYPE
// REMARK), UTF-8, and whether it is marked deleted.
struct TRow {
  std::array<std::string, 9> values;
  bool deleted = false;
};

// One record of an extended catalogue: the nine (UTF-8, as TRow), the
// HOSTPATH value as stored, BYTES, WIDTH, HEIGHT, TAKEN, CAMERA (UTF-8),
// PRINT, and whether it is marked deleted.
struct TExtendedRow {
  std::array<std::string, 9> values;
  std::string hostPath{}, bytes{}, width{}, height{}, taken{}, camera{}, print{};
  bool deleted = false;
};

// A file's bytes and times, to show that a reader left it alone.
struct TFileState {
  std::string bytes;
  timespec modified{}, changed{};
  bool operator==(const TFileState& other) const {
    auto same = [](const timespec& a, const timespec& b) {
      return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    };
    return bytes == other.bytes && same(modified, other.modified) && same(changed, other.changed);
  }
};

class CliTest : public AppTest {
 protected:
  // Parses args as the program does and runs the command with the picture
  // types of GRDEX_TYPES and the kind of GRDEX_FIELDS; standard output and
  // error are kept (and count as terminals when asked).
  TCliRun Cli(const std::vector<std::string>& args, bool terminal = false,
              const TPictureTypes& types = TPictureTypes(),
              TCatalogKind kind = TCatalogKind::Classic) {
    TStringOutput out(terminal), err(terminal);
    TCliStreams io{out, err};
    const TCliArgs parsed = ParseArguments(args);
    TCliRun run;
    run.status = parsed.Command == TCliCommand::Invalid ? 2 : RunCliCommand(parsed, types, kind, io);
    run.out = out.text;
    run.err = err.text;
    return run;
  }

  // C:\<name> holding rows, written from the file format.
  void WriteCatalogue(const std::string& name, const std::vector<TRow>& rows) {
    std::string image = cattest::CatalogHeaderImage(static_cast<uint32_t>(rows.size()));
    for (const TRow& row : rows) {
      std::vector<std::string> values;
      for (const std::string& v : row.values) values.push_back(dos::Cp437FromUtf8(v));
      image += cattest::CatalogRecordImage(row.deleted, values);
    }
    image += '\x1A';
    WriteFile(name, image);
  }

  // C:\<name>, an extended catalogue holding rows, written through the store.
  void WriteExtendedCatalogue(const std::string& name, const std::vector<TExtendedRow>& rows) {
    TDbfTable table;
    SetCatalogSchema(table, SchemaOf(TCatalogKind::Extended));
    DbfCreate(table, "C:\\" + name);
    ASSERT_EQ(DbfResult, 0) << name;
    for (const TExtendedRow& row : rows) {
      std::array<std::string, 9> cp437;
      for (size_t i = 0; i < cp437.size(); ++i) cp437[i] = dos::Cp437FromUtf8(row.values[i]);
      TCatalogValues values{};
      for (size_t i = 0; i < cp437.size(); ++i) values[i] = cp437[i];
      values[CatalogRow(CatalogField::HostPath)] = row.hostPath;
      values[CatalogRow(CatalogField::Bytes)] = row.bytes;
      values[CatalogRow(CatalogField::Width)] = row.width;
      values[CatalogRow(CatalogField::Height)] = row.height;
      values[CatalogRow(CatalogField::Taken)] = row.taken;
      const std::string camera = dos::Cp437FromUtf8(row.camera);
      values[CatalogRow(CatalogField::Camera)] = camera;
      values[CatalogRow(CatalogField::Print)] = row.print;
      ASSERT_EQ(AppendEntry(table, values), 0) << row.hostPath;
      if (row.deleted) {
        DbfDelete(table);
        ASSERT_EQ(DbfResult, 0) << row.hostPath;
      }
    }
    DbfClose(table);
  }

  TFileState StateOf(const std::string& relative) const {
    TFileState state;
    state.bytes = ReadFile(relative);
    struct stat info {};
    if (stat(HostPath(relative).c_str(), &info) == 0) {
      state.modified = info.st_mtim;
      state.changed = info.st_ctim;
    }
    return state;
  }
};

}  // namespace clitest
