#include "cli/csv.h"

#include "cli/catalogue.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/textfile.h"

namespace {

constexpr char kCarriageReturn = '\r', kLineFeed = '\n';

bool NeedsQuotes(std::string_view value, bool keepLineEnds) {
  for (char c : value)
    if (c == ',' || c == '"' || (keepLineEnds && (c == kCarriageReturn || c == kLineFeed)))
      return true;
  return false;
}

// The CSV goes to a file made through the DOS layer.
class TFileOutput : public TCliOutput {
 public:
  int Create(const std::string& hostPath) { return file_.CreateHost(hostPath); }
  void Write(std::string_view utf8) override {
    if (error_ == 0) error_ = file_.Write(std::string(utf8));
  }
  bool IsTerminal() const override { return false; }
  bool Good() const override { return error_ == 0; }
  // Writes what is buffered; 0 or the first error.
  int Close() {
    const int closed = file_.Close();
    return error_ != 0 ? error_ : closed;
  }

 private:
  dos::TTextWriter file_;
  int error_ = 0;
};

void AppendRowEnd(std::string& line) {
  line += kCarriageReturn;
  line += kLineFeed;
}

void WriteCsv(TDbfTable& table, TCliOutput& out, bool keepLineEnds) {
  out.Write(CsvHeader(table, keepLineEnds));
  for (int32_t n = 1; n <= table.RecordCount; ++n) {
    DbfGoto(table, n);
    if (DbfResult != dbfOk) continue;
    const bool deleted = DbfIsDeleted(table);
    if (DbfResult != dbfOk || deleted) continue;
    out.Write(CsvRow(table, keepLineEnds));
  }
}

}  // namespace

void AppendCsvField(std::string& line, std::string_view cp437, bool keepLineEnds) {
  const bool quoted = NeedsQuotes(cp437, keepLineEnds);
  if (quoted) line += '"';
  for (char c : cp437) {
    if (c == '"') {
      line += "\"\"";
    } else if (static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) {
      line += c;
    } else if (keepLineEnds && (c == kCarriageReturn || c == kLineFeed)) {
      line += c;
    } else {
      dos::AppendUtf8(line, dos::Cp437ToUnicode(static_cast<unsigned char>(c)));
    }
  }
  if (quoted) line += '"';
}

std::string CsvHeader(const TDbfTable& table, bool keepLineEnds) {
  std::string line;
  for (int i = 1; i <= table.FieldCount; ++i) {
    if (i > 1) line += ',';
    AppendCsvField(line, table.Fields[i].Name, keepLineEnds);
  }
  AppendRowEnd(line);
  return line;
}

std::string CsvRow(const TDbfTable& table, bool keepLineEnds) {
  std::string line;
  line.reserve(table.RecordLength + 32);
  for (int i = 1; i <= table.FieldCount; ++i) {
    if (i > 1) line += ',';
    AppendCsvField(line, DbfGetField(table, table.Fields[i].Name), keepLineEnds);
  }
  AppendRowEnd(line);
  return line;
}

int RunCsv(const TCliArgs& args, TCliStreams& io) {
  TCatalogueReader reader;
  if (!reader.OpenOrSay(args.Catalogues.front(), args.CommandName, io.err)) return 2;
  if (!args.OutputFile) {
    // On a terminal a line end inside a value is shown as its glyph too.
    WriteCsv(reader.Table(), io.out, !io.out.IsTerminal());
    return CheckedOutput(io, args.CommandName, 0);
  }
  const std::string& file = *args.OutputFile;
  // Never written into the very file that is read.
  if (reader.Table().TableFile.IsSameFileAsHost(file)) {
    SayError(io.err, args.CommandName, "cannot write " + file + ": it is the catalogue itself");
    return 2;
  }
  TFileOutput out;
  if (int error = out.Create(file)) {
    SayError(io.err, args.CommandName, "cannot create " + file + ": " + ErrorText(error));
    return 2;
  }
  WriteCsv(reader.Table(), out, /*keepLineEnds=*/true);
  if (int error = out.Close()) {
    SayError(io.err, args.CommandName, "cannot write " + file + ": " + ErrorText(error));
    return 2;
  }
  return 0;
}
