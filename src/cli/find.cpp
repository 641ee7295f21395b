#include "cli/find.h"

#include <algorithm>
#include <array>

#include "cli/catalogue.h"
#include "dbf/dbfwalk.h"
#include "dos/casefold.h"
#include "dos/console.h"
#include "dos/cp437.h"
#include "dos/hostpathtext.h"
#include "entry/catalogschema.h"
#include "entry/entrystore.h"

namespace {

bool FoldedFilter(const std::optional<std::string>& given, std::optional<std::string>& folded) {
  if (!given) return true;
  std::string cp437;
  if (!dos::TryCp437FromUtf8(*given, cp437)) return false;
  folded = FoldedDosText(cp437);
  return true;
}

// A field's value folded into a buffer of the caller's, without a string made
// per record: find looks at every record of every catalogue.
std::string_view FoldedInto(std::string_view cp437, std::array<char, 256>& buffer) {
  const size_t length = std::min(cp437.size(), buffer.size());
  dos::FoldDosCaseInto(cp437.substr(0, length), buffer.data());
  return std::string_view(buffer.data(), length);
}

consteval size_t RowOf(std::string_view name) { return CatalogRow(name); }

// The value of a row's field, found once per catalogue; a field the table
// lacks (a classic catalogue has no HOSTPATH) reads as empty.
std::string_view RowText(const TDbfTable& table, const TEntryFieldNumbers& fields, size_t row) {
  return fields[row] != 0 ? DbfFieldTextAt(table, fields[row]) : std::string_view();
}

bool FieldIs(const TDbfTable& table, const TEntryFieldNumbers& fields, size_t row,
             const std::optional<std::string>& wanted) {
  if (!wanted) return true;
  std::array<char, 256> buffer;
  return FoldedInto(RowText(table, fields, row), buffer) == *wanted;
}

bool TakenBegins(const TDbfTable& table, const TEntryFieldNumbers& fields, const std::optional<std::string>& prefix) {
  return !prefix || RowText(table, fields, RowOf(CatalogField::Taken)).starts_with(*prefix);
}

bool CameraContains(const TDbfTable& table, const TEntryFieldNumbers& fields,
                    const std::optional<std::string>& piece) {
  if (!piece) return true;
  std::array<char, 256> buffer;
  return FoldedInto(RowText(table, fields, RowOf(CatalogField::Camera)), buffer).find(*piece) !=
         std::string_view::npos;
}

bool NameMatches(const TDbfTable& table, const TEntryFieldNumbers& fields, const std::optional<std::string>& text) {
  std::array<char, 256> buffer;
  return text && FoldedInto(RowText(table, fields, RowOf(CatalogField::Name)), buffer).find(*text) !=
                     std::string_view::npos;
}

std::string_view HostPathField(const TDbfTable& table, const TEntryFieldNumbers& fields) {
  return RowText(table, fields, RowOf(CatalogField::HostPath));
}

bool HostPathMatches(const TDbfTable& table, const TEntryFieldNumbers& fields, const std::string& text) {
  const std::string_view stored = HostPathField(table, fields);
  if (stored.empty()) return false;
  // Printable ASCII without a %XX is its own host path, and folds as the
  // CP437 text it is: no string made for it.
  if (std::all_of(stored.begin(), stored.end(), [](char c) { return c >= 0x20 && c < 0x7F && c != '%'; })) {
    std::array<char, 256> buffer;
    return FoldedInto(stored, buffer).find(text) != std::string_view::npos;
  }
  return FoldedHostText(dos::DecodeHostPathText(stored)).find(text) != std::string::npos;
}

}  // namespace

std::string FoldedDosText(std::string_view cp437) {
  std::string folded(cp437.size(), '\0');
  dos::FoldDosCaseInto(cp437, folded.data());
  return folded;
}

std::string FoldedHostText(std::string_view utf8) {
  std::string folded;
  folded.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    char32_t ch = 0;
    const size_t length = dos::DecodeUtf8(utf8, pos, ch);
    if (length == 0) {
      folded += utf8[pos++];
      continue;
    }
    const int cp437 = dos::UnicodeToCp437(ch);
    if (cp437 < 0) folded.append(utf8.substr(pos, length));
    else dos::AppendUtf8(folded, dos::Cp437ToUnicode(dos::FoldDosCase(static_cast<uint8_t>(cp437))));
    pos += length;
  }
  return folded;
}

bool MakeFindQuery(const TCliArgs& args, TFindQuery& query) {
  std::string text;
  if (dos::TryCp437FromUtf8(args.Text, text)) query.Text = FoldedDosText(text);
  query.HostText = FoldedHostText(args.Text);
  if (args.Taken && !dos::TryCp437FromUtf8(*args.Taken, query.Taken.emplace())) return false;
  return FoldedFilter(args.Volume, query.Volume) && FoldedFilter(args.Box, query.Box) &&
         FoldedFilter(args.Type, query.Type) && FoldedFilter(args.Camera, query.Camera);
}

bool RecordMatches(const TDbfTable& table, const TEntryFieldNumbers& fields, const TFindQuery& query) {
  if (!NameMatches(table, fields, query.Text) && !HostPathMatches(table, fields, query.HostText)) return false;
  return FieldIs(table, fields, RowOf(CatalogField::Volume), query.Volume) &&
         FieldIs(table, fields, RowOf(CatalogField::Box), query.Box) &&
         FieldIs(table, fields, RowOf(CatalogField::Type), query.Type) &&
         TakenBegins(table, fields, query.Taken) && CameraContains(table, fields, query.Camera);
}

std::string FindLine(const TDbfTable& table, const TEntryFieldNumbers& fields, std::string_view catalogue) {
  std::string line;
  line.reserve(256);
  auto add = [&](size_t row) { dos::AppendUtf8FromCp437(line, RowText(table, fields, row)); };
  add(RowOf(CatalogField::Volume));
  line += '\t';
  add(RowOf(CatalogField::Box));
  line += '\t';
  add(RowOf(CatalogField::Dir));
  add(RowOf(CatalogField::Name));
  line += '\t';
  add(RowOf(CatalogField::Size));
  line += '\t';
  add(RowOf(CatalogField::Type));
  line += '\t';
  add(RowOf(CatalogField::Remark));
  line += '\t';
  // The output is UTF-8 whatever the locale, so the paths are shown as such.
  line += dos::PrintableText(dos::DecodeHostPathText(HostPathField(table, fields)), /*utf8=*/true);
  line += '\t';
  line += dos::PrintableText(catalogue, /*utf8=*/true);
  line += '\n';
  return line;
}

int RunFind(const TCliArgs& args, TCliStreams& io) {
  TFindQuery query;
  const bool possible = MakeFindQuery(args, query);
  bool failed = false, found = false;
  for (const std::string& catalogue : args.Catalogues) {
    TCatalogueReader reader;
    if (!reader.OpenOrSay(catalogue, args.CommandName, io.err)) {
      failed = true;
      continue;
    }
    if (!possible) continue;
    TDbfTable& table = reader.Table();
    const TEntryFieldNumbers fields = EntryFieldNumbersOf(table);
    // The first failed write ends the search.
    const bool written = DbfForEachLive(table, DbfAllRecords(table), [&](int32_t) {
      if (!RecordMatches(table, fields, query)) return true;
      if (!io.out.Write(FindLine(table, fields, catalogue))) return false;
      found = true;
      return true;
    });
    if (!written) return CheckedOutput(io, args.CommandName, 2);
  }
  return CheckedOutput(io, args.CommandName, failed ? 2 : found ? 0 : 1);
}
