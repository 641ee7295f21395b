// Command lines from outside: the input's bytes split at 0 bytes into the
// arguments. Parsing never fails to say what was asked for or what is wrong;
// the message shown for it holds no control byte; and find and csv, run on a
// small catalogue with these arguments, write no control byte but their own
// separators and line ends.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cli/args.h"
#include "cli/csv.h"
#include "cli/find.h"
#include "cli/output.h"
#include "dbf/dbf.h"
#include "entry/catalogschema.h"
#include "fuzzcheck.h"
#include "fuzzfiles.h"

namespace {

// Values with umlauts, separators, quotes, line ends and escape bytes.
constexpr const char* kValues[][9] = {
    {"B\x8eR.GIF", "A:\\T\x8e\\", "FOTOS1", "1", "1000", "20x10", "256", "GIF89a", "Braunb\x84r, gro\xe1"},
    {"b\x84r.pcx", "A:\\", "fotos1", "2", "2000", "8x8", "16", "PCX 5", "sagt \"ja\"\r\nzwei\tdrei\x1b[2J"},
    {"", "", "", "", "", "", "", "", ""},
};

// The catalogue the commands read, made once.
const std::string& Catalogue() {
  static const std::string path = [] {
    const fuzzfiles::TWorkFile* work = fuzzfiles::WorkFile("CLI", ".DBF");
    if (!work) abort();
    TDbfTable table;
    SetCatalogSchema(table);
    DbfCreate(table, work->dosPath);
    for (const auto& values : kValues) {
      DbfAppendBlank(table);
      for (int i = 0; i < CatalogFieldCount; ++i) DbfSetField(table, CatalogSchema[i].Name, values[i]);
    }
    DbfClose(table);
    if (DbfResult != 0) abort();
    return work->hostPath;
  }();
  return path;
}

// No C0 control or DEL but those allowed, and no C1 control in UTF-8 form
// (0xC2 0x80 to 0xC2 0x9F).
bool OnlyControls(std::string_view text, std::string_view allowed) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte < 0x20 || byte == 0x7F) && allowed.find(text[i]) == std::string_view::npos) return false;
    if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0 &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (size_t start = 0; start <= input.size() && args.size() < 64;) {
    const size_t end = std::min(input.find('\0', start), input.size());
    if (end > start || end < input.size()) args.emplace_back(input.substr(start, end - start));
    start = end + 1;
  }
  TCliArgs parsed = ParseArguments(args);
  switch (parsed.Command) {
    case TCliCommand::FullScreen: Check(args.empty()); break;
    case TCliCommand::Invalid: {
      Check(!parsed.Error.empty());
      TStringOutput err;
      SayError(err, parsed.CommandName, parsed.Error);
      Check(err.text.ends_with("\n") && OnlyControls(err.text.substr(0, err.text.size() - 1), ""));
      break;
    }
    case TCliCommand::Find: Check(!parsed.Catalogues.empty()); break;
    case TCliCommand::Scan: Check(IsMediumArgument(parsed.Medium) && parsed.Catalogues.size() == 1); break;
    case TCliCommand::Csv:
    case TCliCommand::Stats: Check(parsed.Catalogues.size() == 1); break;
    default: break;
  }
  if (parsed.Command == TCliCommand::Find || parsed.Command == TCliCommand::Csv) {
    parsed.Catalogues.assign(parsed.Command == TCliCommand::Find ? 2 : 1, Catalogue());
    parsed.OutputFile.reset();
    TStringOutput out, err;
    TCliStreams io{out, err};
    const bool find = parsed.Command == TCliCommand::Find;
    const int status = find ? RunFind(parsed, io) : RunCsv(parsed, io);
    Check(status == 0 || (find && status == 1));
    Check(err.text.empty());
    Check(OnlyControls(out.text, find ? "\t\n" : "\r\n"));
  }
  return 0;
}
