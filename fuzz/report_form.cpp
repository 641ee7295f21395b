// Form files and catalogue values from outside: arbitrary form bytes rendered
// for a record of arbitrary bytes through the whole path (table, form file,
// report file). Input: two bytes of form length (little-endian), the form,
// then the record's field bytes in record order.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "dbf/dbf.h"
#include "dos/blockfile.h"
#include "dos/curdir.h"
#include "dos/paths.h"
#include "dos/textfile.h"
#include "entry/catalogschema.h"
#include "fuzzcheck.h"
#include "report/form.h"

namespace {

constexpr const char* kTable = "FUZZ.DBF";
constexpr const char* kForm = "FUZZ.FRM";
constexpr const char* kReport = "FUZZ.TXT";

// The fuzzer works in a directory of its own, with one catalogue of one record.
TDbfTable* Table() {
  static TDbfTable* table = [] {
    // Under TMPDIR, so that the fuzzing script removes it with its work.
    std::string pattern = (std::filesystem::temp_directory_path() / "fzXXXXXX").string();
    std::string dosDir;
    if (!mkdtemp(pattern.data()) || dos::DosPathOfHost(pattern, dosDir) != 0 || dos::ChDir(dosDir) != 0)
      abort();
    auto* t = new TDbfTable;
    SetCatalogSchema(*t);
    DbfCreate(*t, kTable);
    DbfAppendBlank(*t);
    if (DbfResult != dbfOk) abort();
    return t;
  }();
  return table;
}

void WriteHostFile(const char* name, const std::string& bytes) {
  dos::TBlockFile file;
  if (file.CreateHost(name) != 0 || file.WriteAt(0, bytes.data(), bytes.size()) != 0) abort();
}

std::string ReadHostFile(const char* name) {
  dos::TBlockFile file;
  uint64_t size = 0;
  if (file.OpenHost(name, dos::OpenMode::ReadOnly) != 0 || file.Size(size) != 0) abort();
  std::string bytes(size, '\0');
  if (size > 0 && file.ReadAt(0, bytes.data(), size) != 0) abort();
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  TDbfTable& table = *Table();
  const size_t formLength = std::min<size_t>(data[0] | data[1] << 8, size - 2);
  const std::string form(reinterpret_cast<const char*>(data + 2), formLength);
  std::string record(reinterpret_cast<const char*>(data + 2 + formLength), size - 2 - formLength);
  record.resize(CatalogRecordLength - 1, ' ');
  size_t at = 0;
  for (const TCatalogFieldDef& field : CatalogSchema) {
    DbfSetField(table, field.Name, std::string_view(record).substr(at, field.Length));
    at += field.Length;
  }
  WriteHostFile(kForm, form);

  {
    TReportFiles files;
    Check(files.form.OpenHost(kForm) == 0);
    Check(files.report.CreateHost(kReport) == 0);
    Check(RenderForm(table, 1, files) == TRenderStatus::Ok);
    Check(files.report.Close() == 0);
  }

  // Each form line gives one report line of at most 255 characters + CR LF,
  // and a line without "#" comes out as it went in.
  dos::TTextReader lines;
  Check(lines.OpenHost(kForm) == 0);
  const TFormEntry entry = FormEntryOf(table);
  std::string expected, line;
  while (!lines.Eof()) {
    Check(lines.ReadLine(line) == 0);
    const std::string rendered = RenderFormLine(line, entry);
    Check(rendered.size() <= 255);
    if (line.find('#') == std::string::npos) Check(rendered == line);
    expected += rendered + "\r\n";
  }
  Check(ReadHostFile(kReport) == expected);
  return 0;
}
