#include "cli/csv.h"

#include <algorithm>
#include <cstdint>

#include "cli/catalogue.h"
#include "dbf/dbfblockwalk.h"
#include "dos/cp437.h"
#include "dos/errors.h"
#include "dos/hostpathtext.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"
#include "dos/textfile.h"

namespace {

constexpr char kCarriageReturn = '\r', kLineFeed = '\n';

// What a byte of a value asks of its CSV field.
enum TCsvByte : uint8_t {
  csvPlain,     // stands as it is
  csvComma,     // stands as it is, in quotes
  csvQuote,     // doubled, in quotes
  csvLineEnd,   // CR or LF: itself in quotes, or its glyph
  csvGlyph,     // a control byte or one beyond ASCII: its character in UTF-8
};

struct TCsvByteTable {
  TCsvByte kind[256];
};

constexpr TCsvByteTable MakeCsvByteTable() {
  TCsvByteTable table{};
  for (int byte = 0; byte < 256; ++byte)
    table.kind[byte] = byte < 0x20 || byte >= 0x7F ? csvGlyph : csvPlain;
  table.kind[static_cast<unsigned char>(',')] = csvComma;
  table.kind[static_cast<unsigned char>('"')] = csvQuote;
  table.kind[static_cast<unsigned char>(kCarriageReturn)] = csvLineEnd;
  table.kind[static_cast<unsigned char>(kLineFeed)] = csvLineEnd;
  return table;
}

constexpr TCsvByteTable kCsvBytes = MakeCsvByteTable();

TCsvByte KindOf(char c) { return kCsvBytes.kind[static_cast<unsigned char>(c)]; }

// The CSV goes to a file made through the DOS layer.
class TFileOutput : public TCliOutput {
 public:
  int Create(const std::string& hostPath, const dos::TKeptFiles& kept) { return file_.CreateHost(hostPath, kept); }
  bool Write(std::string_view utf8) override {
    if (error_ == 0) error_ = file_.Write(utf8);
    return error_ == 0;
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

bool IsValidUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    char32_t ch = 0;
    const size_t length = dos::DecodeUtf8(text, pos, ch);
    if (length == 0) return false;
    pos += length;
  }
  return true;
}

// The host path of a HOSTPATH value; one that is no UTF-8 (a name of
// other bytes) stays in its stored form, which names every byte.
void AppendHostPathField(std::string& line, std::string_view stored, bool keepLineEnds) {
  // Printable ASCII without a %XX is its own host path, and is written as
  // the CP437 text it is: no string made for it.
  if (dos::IsPlainHostPathText(stored))
    return AppendCsvField(line, stored, keepLineEnds);
  const std::string path = dos::DecodeHostPathText(stored);
  if (IsValidUtf8(path)) AppendCsvUtf8Field(line, path, keepLineEnds);
  else AppendCsvField(line, stored, keepLineEnds);
}

void AppendCsvRow(std::string& line, const TDbfRecordView& record, bool keepLineEnds) {
  const TDbfTable& table = *record.table;
  for (int i = 1; i <= table.FieldCount; ++i) {
    if (i > 1) line += ',';
    const TDbfFieldDef& field = table.Fields[i];
    const std::string_view value = DbfFieldTextIn(record, i);
    if (field.Type == 'N') AppendCsvField(line, dos::WithoutLeadingBlanks(value), keepLineEnds);
    else if (field.Name == CatalogField::HostPath) AppendHostPathField(line, value, keepLineEnds);
    else AppendCsvField(line, value, keepLineEnds);
  }
  AppendRowEnd(line);
}

// One buffer for all rows, handed on in blocks.
void WriteCsv(TDbfTable& table, TCliOutput& out, bool keepLineEnds) {
  constexpr size_t kBlock = 64 * 1024;
  std::string rows = CsvHeader(table, keepLineEnds);
  rows.reserve(kBlock + 2 * size_t{table.RecordLength} + 64);
  // The first failed write ends the run.
  const bool written = DbfForEachLiveInBlocks(table, [&](int32_t, const TDbfRecordView& record) {
    AppendCsvRow(rows, record, keepLineEnds);
    if (rows.size() < kBlock) return true;
    if (!out.Write(rows)) return false;
    rows.clear();
    return true;
  });
  if (written) out.Write(rows);
}

}  // namespace

void AppendCsvField(std::string& line, std::string_view cp437, bool keepLineEnds) {
  // One look at the bytes says whether the field needs quotes and whether any
  // byte must be written otherwise than it stands.
  unsigned kinds = 0;  // one bit per kind met, without a branch per byte
  for (char c : cp437) kinds |= 1u << KindOf(c);
  const unsigned lineEnd = 1u << csvLineEnd;
  const bool quoted = (kinds & (1u << csvComma | 1u << csvQuote)) || (keepLineEnds && (kinds & lineEnd));
  const bool changed = (kinds & (1u << csvQuote | 1u << csvGlyph)) || (!keepLineEnds && (kinds & lineEnd));
  if (quoted) line += '"';
  if (!changed) {
    line += cp437;
  } else {
    size_t run = 0;  // start of the bytes that stand as they are
    for (size_t i = 0; i < cp437.size(); ++i) {
      const TCsvByte kind = KindOf(cp437[i]);
      if (kind == csvPlain || kind == csvComma || (kind == csvLineEnd && keepLineEnds)) continue;
      line.append(cp437.substr(run, i - run));
      if (kind == csvQuote) line += "\"\"";
      else dos::AppendUtf8(line, dos::Cp437ToUnicode(static_cast<unsigned char>(cp437[i])));
      run = i + 1;
    }
    line.append(cp437.substr(run));
  }
  if (quoted) line += '"';
}

void AppendCsvUtf8Field(std::string& line, std::string_view utf8, bool keepLineEnds) {
  bool quoted = false;
  for (char c : utf8) {
    const TCsvByte kind = KindOf(c);
    quoted = quoted || kind == csvComma || kind == csvQuote || (kind == csvLineEnd && keepLineEnds);
  }
  if (quoted) line += '"';
  for (char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    const TCsvByte kind = KindOf(c);
    if (kind == csvQuote) line += "\"\"";
    else if ((kind == csvGlyph && byte < 0x80) || (kind == csvLineEnd && !keepLineEnds))
      dos::AppendUtf8(line, dos::Cp437ToUnicode(byte));
    else line += c;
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
  AppendCsvRow(line, DbfCurrentRecordView(table), keepLineEnds);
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
  // Never written into the very file that is read: neither under a name
  // that leads to it now (a link is named as such, not merely refused), nor
  // under one that holds it when the output is opened.
  const dos::TBlockFile& catalogue = reader.Table().TableFile;
  bool itself = catalogue.IsSameFileAsHost(file);
  const auto isCatalogue = [&](const dos::TBlockFile& opened) {
    itself = opened.IsSameFile(catalogue);
    return itself;
  };
  TFileOutput out;
  const int created = itself ? dos::dosOk : out.Create(file, isCatalogue);
  if (itself) {
    SayError(io.err, args.CommandName, "cannot write " + file + ": it is the catalogue itself");
    return 2;
  }
  if (created) {
    SayError(io.err, args.CommandName, "cannot create " + file + ": " + ErrorText(created));
    return 2;
  }
  WriteCsv(reader.Table(), out, /*keepLineEnds=*/true);
  if (int error = out.Close()) {
    SayError(io.err, args.CommandName, "cannot write " + file + ": " + ErrorText(error));
    return 2;
  }
  return 0;
}
