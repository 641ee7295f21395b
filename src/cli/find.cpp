#include "cli/find.h"

#include <algorithm>
#include <array>

#include "cli/catalogue.h"
#include "dbf/dbfblockwalk.h"
#include "dos/casefold.h"
#include "dos/console.h"
#include "dos/cp437.h"
#include "dos/hostpathtext.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"
#include "entry/entrystore.h"

namespace {

// A filter not given succeeds and leaves folded unset, which FieldIs later takes as a match for
// any record.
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
std::string_view RowText(const TDbfRecordView& record, const TEntryFieldNumbers& fields, size_t row) {
  return fields[row] != 0 ? DbfFieldTextIn(record, fields[row]) : std::string_view();
}

bool FieldIs(const TDbfRecordView& record, const TEntryFieldNumbers& fields, size_t row,
             const std::optional<std::string>& wanted) {
  if (!wanted) return true;
  std::array<char, 256> buffer;
  return FoldedInto(RowText(record, fields, row), buffer) == *wanted;
}

bool TakenBegins(const TDbfRecordView& record, const TEntryFieldNumbers& fields, const std::optional<std::string>& prefix) {
  return !prefix || RowText(record, fields, RowOf(CatalogField::Taken)).starts_with(*prefix);
}

bool CameraContains(const TDbfRecordView& record, const TEntryFieldNumbers& fields,
                    const std::optional<std::string>& piece) {
  if (!piece) return true;
  std::array<char, 256> buffer;
  return FoldedInto(RowText(record, fields, RowOf(CatalogField::Camera)), buffer).find(*piece) !=
         std::string_view::npos;
}

// Every record's NAME is looked at: its bytes are folded and searched as
// they stand, blanks and all, and only a match is held against the end of
// the value. The first match ends before any later one, so it alone says.
bool NameMatches(const TDbfRecordView& record, const TEntryFieldNumbers& fields, const std::optional<std::string>& text) {
  const int field = fields[RowOf(CatalogField::Name)];
  if (!text || field == 0) return false;
  std::array<char, 256> buffer;
  const std::string_view bytes = DbfFieldBytesIn(record, field);
  const size_t at = FoldedInto(bytes, buffer).find(*text);
  return at != std::string_view::npos && at + text->size() <= dos::WithoutTrailingBlanks(bytes).size();
}

std::string_view HostPathField(const TDbfRecordView& record, const TEntryFieldNumbers& fields) {
  return RowText(record, fields, RowOf(CatalogField::HostPath));
}

bool HostPathMatches(const TDbfRecordView& record, const TEntryFieldNumbers& fields, const std::string& text) {
  const std::string_view stored = HostPathField(record, fields);
  if (stored.empty()) return false;
  // Printable ASCII without a %XX is its own host path, and folds as the
  // CP437 text it is: no string made for it.
  if (dos::IsPlainHostPathText(stored)) {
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

bool RecordMatches(const TDbfRecordView& record, const TEntryFieldNumbers& fields, const TFindQuery& query) {
  if (!NameMatches(record, fields, query.Text) && !HostPathMatches(record, fields, query.HostText)) return false;
  return FieldIs(record, fields, RowOf(CatalogField::Volume), query.Volume) &&
         FieldIs(record, fields, RowOf(CatalogField::Box), query.Box) &&
         FieldIs(record, fields, RowOf(CatalogField::Type), query.Type) &&
         TakenBegins(record, fields, query.Taken) && CameraContains(record, fields, query.Camera);
}

std::string FindLine(const TDbfRecordView& record, const TEntryFieldNumbers& fields, std::string_view catalogue) {
  std::string line;
  line.reserve(256);
  auto add = [&](size_t row) { dos::AppendUtf8FromCp437(line, RowText(record, fields, row)); };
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
  line += dos::PrintableText(dos::DecodeHostPathText(HostPathField(record, fields)), /*utf8=*/true);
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
    const bool written = DbfForEachLiveInBlocks(table, [&](int32_t, const TDbfRecordView& record) {
      if (!RecordMatches(record, fields, query)) return true;
      if (!io.out.Write(FindLine(record, fields, catalogue))) return false;
      found = true;
      return true;
    });
    if (!written) return CheckedOutput(io, args.CommandName, 2);
  }
  return CheckedOutput(io, args.CommandName, failed ? 2 : found ? 0 : 1);
}
