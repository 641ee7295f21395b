// Shared pieces of the tests of external programs and copying: a catalogue
// on C: with the entries a test needs, a tool script that notes how it was
// called, and COMSPEC set for the duration of a test.
#pragma once
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "catalog/catalog_fixture.h"
#include "dbf/dbf.h"
#include "dos/cp437.h"
#include "entry/catalogschema.h"
#include "entry/entryline.h"
#include "tv/event.h"

namespace exttest {

struct TEntry {
  std::string name, dir, volume, box;
  std::string size = {};  // SIZE; empty unless given
  // HOSTPATH and BYTES, for a catalogue of ExtendedSchema.
  std::string hostPath = {}, bytes = {};
};

// An environment variable set for the life of the object.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~TScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Standard output into a file for the life of the object.
class TCapturedStdout {
 public:
  explicit TCapturedStdout(const std::string& file) {
    std::fflush(stdout);
    saved_ = dup(1);
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, 1);
    ::close(fd);
  }
  ~TCapturedStdout() {
    std::fflush(stdout);
    dup2(saved_, 1);
    ::close(saved_);
  }
  TCapturedStdout(const TCapturedStdout&) = delete;
  TCapturedStdout& operator=(const TCapturedStdout&) = delete;

 private:
  int saved_ = -1;
};

class ExternalTest : public ::testing::Test, public cattest::TCatalogHarness {
 protected:
  using cattest::TCatalogHarness::Run;

  // The application with an open catalogue C:\BILDER.DBF of the fields
  // given holding entries.
  TCatalogApp& StartWith(const std::vector<TEntry>& entries,
                         std::span<const TCatalogFieldDef> schema = CatalogSchema) {
    TCatalogApp& app = Start();
    SetCatalogSchema(*app.DatabaseTable, schema);
    const bool extended = schema.size() > CatalogSchema.size();
    DbfCreate(*app.DatabaseTable, "C:\\BILDER.DBF");
    EXPECT_EQ(DbfResult, dbfOk);
    for (const TEntry& e : entries) {
      DbfAppendBlank(*app.DatabaseTable);
      DbfSetField(*app.DatabaseTable, CatalogField::Name, e.name);
      DbfSetField(*app.DatabaseTable, CatalogField::Dir, e.dir);
      DbfSetField(*app.DatabaseTable, CatalogField::Volume, e.volume);
      DbfSetField(*app.DatabaseTable, CatalogField::Box, e.box);
      DbfSetField(*app.DatabaseTable, CatalogField::Size, e.size);
      if (extended) {
        DbfSetField(*app.DatabaseTable, CatalogField::HostPath, e.hostPath);
        DbfSetField(*app.DatabaseTable, CatalogField::Bytes, e.bytes);
      }
      app.AddEntryLine(MakeEntryLine(e.name, static_cast<uint16_t>(app.DatabaseTable->CurrentRecord)));
    }
    app.DatabaseOpen = true;
    app.DatabaseFileName = "C:\\BILDER.DBF";
    app.ShowEntryCount();
    return app;
  }

  // A shell script at C:\<name> that writes its argument count and each
  // argument on a line of its own into C:\<name>.out.
  std::string ToolScript(const std::string& name = "tool.sh") {
    const std::string out = HostPath(name + ".out");
    WriteFile(name, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                        out + "'\n");
    chmod(HostPath(name).c_str(), 0755);
    return HostPath(name);
  }
  std::vector<std::string> ToolCall(const std::string& name = "tool.sh") {
    std::vector<std::string> lines;
    std::istringstream text(ReadFile(name + ".out"));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }

  void SendCommand(uint16_t command) {
    tv::TEvent event{};
    event.what = tv::evCommand;
    event.message.command = command;
    Term().Event(event);
  }
};

}  // namespace exttest
