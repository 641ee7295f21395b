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
  for (size_t i = 0; i < length; ++i)
    buffer[i] = static_cast<char>(dos::FoldDosCase(static_cast<uint8_t>(cp437[i])));
  return std::string_view(buffer.data(), length);
}

bool FieldIs(const TDbfTable& table, std::string_view field, const std::optional<std::string>& wanted) {
  if (!wanted) return true;
  std::array<char, 256> buffer;
  return FoldedInto(DbfFieldText(table, field), buffer) == *wanted;
}

bool TakenBegins(const TDbfTable& table, const std::optional<std::string>& prefix) {
  return !prefix || DbfFieldText(table, CatalogField::Taken).starts_with(*prefix);
}

bool CameraContains(const TDbfTable& table, const std::optional<std::string>& piece) {
  if (!piece) return true;
  std::array<char, 256> buffer;
  return FoldedInto(DbfFieldText(table, CatalogField::Camera), buffer).find(*piece) != std::string_view::npos;
}

bool NameMatches(const TDbfTable& table, const std::optional<std::string>& text) {
  std::array<char, 256> buffer;
  return text && FoldedInto(DbfFieldText(table, CatalogField::Name), buffer).find(*text) != std::string_view::npos;
}

// A classic catalogue has no HOSTPATH: its value reads as empty.
std::string_view HostPathField(const TDbfTable& table) {
  return IsExtendedCatalogue(table) ? DbfFieldText(table, CatalogField::HostPath) : std::string_view();
}

bool HostPathMatches(const TDbfTable& table, const std::string& text) {
  const std::string_view stored = HostPathField(table);
  if (stored.empty()) return false;
  return FoldedHostText(dos::DecodeHostPathText(stored)).find(text) != std::string::npos;
}

}  // namespace

std::string FoldedDosText(std::string_view cp437) {
  std::string folded(cp437);
  for (char& c : folded) c = static_cast<char>(dos::FoldDosCase(static_cast<uint8_t>(c)));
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

bool RecordMatches(const TDbfTable& table, const TFindQuery& query) {
  if (!NameMatches(table, query.Text) && !HostPathMatches(table, query.HostText)) return false;
  return FieldIs(table, CatalogField::Volume, query.Volume) &&
         FieldIs(table, CatalogField::Box, query.Box) && FieldIs(table, CatalogField::Type, query.Type) &&
         TakenBegins(table, query.Taken) && CameraContains(table, query.Camera);
}

std::string FindLine(const TDbfTable& table, std::string_view catalogue) {
  std::string line;
  line.reserve(256);
  auto add = [&](std::string_view field) { dos::AppendUtf8FromCp437(line, DbfFieldText(table, field)); };
  add(CatalogField::Volume);
  line += '\t';
  add(CatalogField::Box);
  line += '\t';
  add(CatalogField::Dir);
  add(CatalogField::Name);
  line += '\t';
  add(CatalogField::Size);
  line += '\t';
  add(CatalogField::Type);
  line += '\t';
  add(CatalogField::Remark);
  line += '\t';
  // The output is UTF-8 whatever the locale, so the paths are shown as such.
  line += dos::PrintableText(dos::DecodeHostPathText(HostPathField(table)), /*utf8=*/true);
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
    // The first failed write ends the search.
    const bool written = DbfForEachLive(table, DbfAllRecords(table), [&](int32_t) {
      if (!RecordMatches(table, query)) return true;
      if (!io.out.Write(FindLine(table, catalogue))) return false;
      found = true;
      return true;
    });
    if (!written) return CheckedOutput(io, args.CommandName, 2);
  }
  return CheckedOutput(io, args.CommandName, failed ? 2 : found ? 0 : 1);
}
