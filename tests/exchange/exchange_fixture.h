// Shared pieces of the exchange tests: catalogues written through the table
// engine with all nine values, the application with a catalogue open, the
// message boxes a handler shows, and the records of a table file.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>
#include <vector>

#include "catalog/catalog_fixture.h"
#include "dbf/dbf.h"
#include "entry/catalogschema.h"
#include "exchange/exchange.h"

namespace xtest {

struct TRow {
  TExchangeValues values;  // NAME, DIR, SIZE, VOLUME, BOX, RES, COLORS, TYPE, REMARK
  bool deleted = false;
};

inline TRow Row(std::string name, std::string remark = "", bool deleted = false) {
  return {{name, "\\BILDER\\" + name.substr(0, 3), "1234", "URLAUB92", "KISTE 1", "640x480", "256",
           "GIF87a", remark},
          deleted};
}

// A catalogue file of the rows, as the engine writes it.
inline void MakeCatalogue(const std::string& dosName, const std::vector<TRow>& rows) {
  TDbfTable table;
  SetCatalogSchema(table);
  DbfCreate(table, dosName);
  ASSERT_EQ(DbfResult, 0);
  for (const TRow& row : rows) {
    DbfAppendBlank(table);
    for (int i = 0; i < ExchangeFieldCount; ++i)
      DbfSetField(table, ExchangeFieldNames[i], row.values[i]);
    if (row.deleted) DbfDelete(table);
  }
  DbfClose(table);
  ASSERT_EQ(DbfResult, 0);
}

// Every record of a table file through the engine, values as stored.
inline std::vector<TRow> ReadRecords(const std::string& dosName) {
  std::vector<TRow> rows;
  TDbfTable table;
  DbfOpen(table, dosName);
  EXPECT_EQ(DbfResult, 0) << dosName;
  for (int32_t n = 1; n <= table.RecordCount; ++n) {
    DbfGoto(table, n);
    TRow row;
    for (int i = 0; i < ExchangeFieldCount; ++i)
      row.values[i] = DbfGetField(table, ExchangeFieldNames[i]);
    row.deleted = DbfIsDeleted(table);
    rows.push_back(row);
  }
  DbfClose(table);
  return rows;
}

inline bool operator==(const TRow& a, const TRow& b) {
  return a.values == b.values && a.deleted == b.deleted;
}
inline std::ostream& operator<<(std::ostream& out, const TRow& row) {
  out << (row.deleted ? "*" : " ");
  for (const std::string& v : row.values) out << '|' << v;
  return out;
}

// The whole application with a catalogue open, and the boxes it shows.
class ExchangeTest : public cattest::CatalogTest {
 protected:
  // Writes C:\<name> with the rows and opens it through F3.
  void OpenWith(const std::vector<TRow>& rows, const std::string& name = "KAT.DBF") {
    MakeCatalogue("C:\\" + name, rows);
    Start();
    OpenCatalog(name.substr(0, name.find('.')));
  }
  // The next message box: its text noted, answered with Enter.
  void AnswerBox() {
    Term().Checkpoint([this] {
      boxes.push_back(MessageBoxText());
      titles.push_back(MessageBoxTitle());
    });
    Term().Key("Enter");
  }
  // The next file dialog answered with a typed name.
  void AnswerFileDialog(const std::string& typed) { Term().Type(typed).Key("Enter"); }

  std::vector<std::string> boxes, titles;
};

// No file of this process may grow beyond its size now: a full disk, for
// the life of the object.
class TDiskFull {
 public:
  explicit TDiskFull(uint64_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    limited.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~TDiskFull() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t handler_ = SIG_DFL;
};

}  // namespace xtest
