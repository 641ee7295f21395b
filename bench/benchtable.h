// Shared by the benchmarks that run commands on a generated catalogue: a
// scratch directory as drive C:, the catalogue generator, the scattered
// picture names, the application on the virtual terminal, and the timing
// helpers.
#pragma once
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "dbf/dbf.h"
#include "dos/drives.h"
#include "entry/catalogschema.h"
#include "tv/driver/virtualdriver.h"

namespace benchtable {

// The largest catalogue the entry lines can address.
constexpr int kMaxRecords = 32767;

inline double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The time work takes, in ms.
inline double MsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return MsSince(start);
}

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Picture names in no relation to record order, so that a sorted list is
// built from lines that arrive in scattered order.
inline std::string ScatteredName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "P%07d.GIF", static_cast<int>((n * 7919L) % 1000003L));
  return name;
}

// The facts a scan gives the entry of record n in an extended catalogue
// (the current record): its host path, size, measures and times.
inline void SetExtendedFacts(TDbfTable& table, int n) {
  char path[64], bytes[16];
  std::snprintf(path, sizeof path, "Bilder/Urlaub/%04d/Aufnahme %07d.jpeg", n % 1000, n);
  std::snprintf(bytes, sizeof bytes, "%15d", 100000 + n);
  DbfSetField(table, CatalogField::HostPath, path);
  DbfSetField(table, CatalogField::Bytes, bytes);
  DbfSetField(table, CatalogField::Width, "      4000");
  DbfSetField(table, CatalogField::Height, "      3000");
  DbfSetField(table, CatalogField::Bits, " 24");
  DbfSetField(table, CatalogField::Modified, "2026-06-12 18:30:12");
  DbfSetField(table, CatalogField::Taken, "2026-06-12 18:30:12");
  DbfSetField(table, CatalogField::Camera, "Kamera 7");
  DbfSetField(table, CatalogField::Orient, "1");
  DbfSetField(table, CatalogField::Print, "0123456789abcdef");
}

// A new catalogue of the given number of records; fill sets the fields of
// record n (1-based), the current one, and may delete it.
inline bool WriteCatalogue(const char* name, int records,
                          const std::function<void(TDbfTable&, int)>& fill) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, name);
  if (DbfResult != 0) return false;
  for (int n = 1; n <= records; ++n) {
    DbfAppendBlank(table);
    fill(table, n);
  }
  DbfClose(table);
  return DbfResult == 0;
}

// A new directory under the system's temporary one, made drive C: and the
// working directory for the run; afterwards all is as before and the
// directory is gone.
class TScratchDrive {
 public:
  explicit TScratchDrive(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) return;
    root_ = std::filesystem::canonical(pattern);
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(root_);
    dos::ConfigureDrives("C=" + root_.string());
  }
  ~TScratchDrive() {
    if (root_.empty()) return;
    std::filesystem::current_path(saved_);
    dos::ConfigureDrivesFromEnvironment();
    std::filesystem::remove_all(root_);
  }
  TScratchDrive(const TScratchDrive&) = delete;
  TScratchDrive& operator=(const TScratchDrive&) = delete;

  bool Ready() const { return !root_.empty(); }
  // The host path of a file in the drive's root.
  std::string Host(const std::string& name) const { return (root_ / name).string(); }

 private:
  std::filesystem::path root_, saved_;
};

// On a scratch drive C:, make writes the catalogue, then body runs with the
// application on the virtual terminal. The exit status: 1 when the drive or
// the catalogue cannot be had, else body's.
inline int RunOnCatalogue(
    const std::string& prefix, const std::function<bool()>& make,
    const std::function<int(const TScratchDrive&, tv::TVirtualDriver&, TCatalogApp&)>& body) {
  TScratchDrive drive(prefix);
  if (!drive.Ready()) return 1;
  int status = 0;
  {
    tv::TVirtualDriver term;
    TCatalogApp app(term);
    if (!make()) {
      std::fputs("cannot write the catalogue\n", stderr);
      status = 1;
    } else {
      status = body(drive, term, app);
    }
    app.EmergencyClose();
  }
  return status;
}

}  // namespace benchtable
