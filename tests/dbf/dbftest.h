// Shared fixture of the table engine tests: a fresh working directory per
// test (tables are named by bare names in it), a fixed clock, and host-side
// access to the bytes of the files the engine wrote.
#pragma once
#include <gtest/gtest.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "dbf/dbf.h"
#include "dos/clock.h"
#include "dos/curdir.h"
#include "dos/paths.h"
#include "entry/catalogschema.h"

namespace dbftest {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class FixedClock final : public dos::TClock {
 public:
  dos::TDateTime now;
  dos::TDateTime Now() override { return now; }
  uint64_t MonotonicMs() override { return 0; }
  void Delay(unsigned) override {}
  void SetDate(int year, int month, int day) {
    now.year = year;
    now.month = month;
    now.day = day;
  }
};

// The host file of a name the engine was given; the file layer may present
// and create names in another letter case.
inline fs::path HostFile(const std::string& name) {
  const fs::path wanted(name);
  const fs::path dir = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
  if (fs::is_directory(dir)) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (strcasecmp(entry.path().filename().c_str(), wanted.filename().c_str()) == 0) return entry.path();
    }
  }
  return wanted;
}

inline Bytes ReadBytes(const std::string& name) {
  std::ifstream in(HostFile(name), std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& name, const Bytes& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::string SourceDir() {
  const char* dir = std::getenv("GRDEX_SOURCE_DIR");
  return dir ? dir : GRDEX_SOURCE_DIR;
}

// Runs body in a child process and returns its exit status (0 = passed).
// As root the child first becomes "nobody", so file permissions apply to it;
// kNoUnprivilegedUser when it cannot.
inline constexpr int kNoUnprivilegedUser = 90;
inline int RunInChild(const std::function<int()>& body, bool unprivileged) {
  fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
      _exit(kNoUnprivilegedUser);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DbfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/dbXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    // Bare names resolve in the DOS layer's current directory, which follows
    // the host's working directory only through its own directory change.
    previousDir_ = dos::GetCurrentDir();
    std::string dosDir;
    ASSERT_EQ(dos::DosPathOfHost(dir_.string(), dosDir), 0);
    ASSERT_EQ(dos::ChDir(dosDir), 0);
    ASSERT_EQ(fs::current_path(), dir_);
    clock.SetDate(1994, 3, 5);
    previousClock_ = dos::InstallClock(&clock);
    DbfResult = 0;
  }
  void TearDown() override {
    dos::InstallClock(previousClock_);
    dos::ChDir(previousDir_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // An empty catalogue, left open.
  static void CreateCatalog(TDbfTable& table, const std::string& name) {
    SetCatalogSchema(table);
    DbfCreate(table, name);
    ASSERT_EQ(DbfResult, 0);
  }

  // A closed catalogue with one record per NAME value.
  static void WriteCatalog(const std::string& name, const std::vector<std::string>& names) {
    TDbfTable table;
    CreateCatalog(table, name);
    for (const std::string& entry : names) {
      DbfAppendBlank(table);
      DbfSetField(table, CatalogField::Name, entry);
      DbfSetField(table, CatalogField::Dir, "\\PICS\\" + entry);
    }
    DbfClose(table);
    ASSERT_EQ(DbfResult, 0);
  }

  FixedClock clock;
  fs::path dir_;

 private:
  std::string previousDir_;
  dos::TClock* previousClock_ = nullptr;
};

}  // namespace dbftest
