// Shared pieces of the intake tests: an open catalogue on drive C:, real
// pictures on a disk, the dialogs of a running scan, and the table as an
// independent reader (Debian's python3-dbfread) sees it.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "dbf/dbf.h"
#include "dos/cp437.h"
#include "dos/find.h"
#include "entry/catalogschema.h"
#include "intake/found.h"
#include "support/apptest.h"
#include "tv/collection.h"
#include "tv/dialog.h"
#include "tv/listbox.h"

namespace intake_test {

namespace fs = std::filesystem;

inline fs::path PictureFixture(const std::string& name) {
  return fs::path(GRDEX_SOURCE_DIR) / "tests" / "fixtures" / "pictures" / name;
}

// A fixture picture copied into a host directory under another name.
inline void CopyPicture(const std::string& hostDir, const std::string& fixture,
                        const std::string& relative) {
  const fs::path target = fs::path(hostDir) / relative;
  fs::create_directories(target.parent_path());
  fs::copy_file(PictureFixture(fixture), target, fs::copy_options::overwrite_existing);
}

inline void WriteHostFile(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// An empty catalogue C:\<name> of the kind, open in the application, as a
// catalogue command would leave it.
inline void OpenEmptyCatalogue(TCatalogApp& app, const std::string& name = "BILDER.DBF",
                               TCatalogKind kind = TCatalogKind::Classic) {
  SetCatalogSchema(*app.DatabaseTable, SchemaOf(kind));
  DbfCreate(*app.DatabaseTable, "C:\\" + name);
  ASSERT_EQ(DbfResult, dbfOk);
  app.DatabaseOpen = true;
  app.DatabaseFileName = "C:\\" + name;
  app.ShowEntryCount();
}

// The found-files dialog while it runs (from a checkpoint).
inline TFoundFilesDialog* FoundDialog(TCatalogApp& app) {
  return dynamic_cast<TFoundFilesDialog*>(app.TopView());
}

inline std::vector<std::string> FoundPaths(TCatalogApp& app) {
  std::vector<std::string> paths;
  if (TFoundFilesDialog* d = FoundDialog(app))
    for (int i = 0; i < d->FoundFiles.Count(); ++i) paths.push_back(d->FoundFiles.At(i));
  return paths;
}

// What the record dialog shows now (from a checkpoint).
inline EntryRecord Proposed(TCatalogApp& app) {
  EntryRecord record;
  app.RecordDialog->GetData(&record);
  return record;
}

inline std::vector<std::string> Values(const EntryRecord& record) {
  std::vector<std::string> values;
  for (int i = 0; i < 9; ++i) values.push_back(EntryValue(record, i));
  return values;
}

// The live records of a table file in field order, values as UTF-8, as
// dbfread reads them (trailing blanks dropped).
inline std::vector<std::vector<std::string>> LiveRecordsByDbfread(const std::string& hostFile) {
  const std::string script = std::string(GRDEX_SOURCE_DIR) + "/tests/dbf/dbfread_dump.py";
  const std::string command = "/usr/bin/python3 '" + script + "' '" + hostFile + "'";
  std::vector<std::vector<std::string>> records;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return records;
  }
  std::string output;
  std::array<char, 4096> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    output.append(buffer.data(), n);
  EXPECT_EQ(pclose(pipe), 0) << command << "\n" << output;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("LIVE|", 0) != 0) continue;
    std::vector<std::string> values;
    for (size_t start = 5;;) {
      const size_t bar = line.find('|', start);
      values.push_back(dos::Utf8FromCp437(line.substr(start, bar - start)));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    records.push_back(values);
  }
  return records;
}

// The local modification time of a host file as MODIFIED holds it, by the
// C library's own formatting.
inline std::string LocalModified(const std::string& host) {
  struct stat info {};
  EXPECT_EQ(stat(host.c_str(), &info), 0) << host;
  tm local{};
  localtime_r(&info.st_mtim.tv_sec, &local);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

}  // namespace intake_test
