/*
 * Finds entries that share a picture by keying the live records and gathering their lines in
 * memory. RunDups reads the catalogues to the end before it prints a group, since a later one may
 * still add to an earlier group. PicturePlaceOfRecord gives the key, DupsLine the finished line,
 * and CheckedOutput settles the exit status.
 */
#include "cli/dups.h"

#include <unordered_map>
#include <vector>

#include "cli/catalogue.h"
#include "dbf/dbfwalk.h"
#include "dos/console.h"
#include "dos/cp437.h"
#include "dos/hostpathtext.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"
#include "entry/samepicture.h"

namespace {

// The entries of one picture, as their lines, in the order found.
using TGroup = std::vector<std::string>;

std::string LeftOutLine(int64_t count) {
  return std::to_string(count) + (count == 1 ? " entry" : " entries") +
         " without a fingerprint (PRINT) left out";
}

}  // namespace

std::string DupsLine(const TDbfTable& table, std::string_view catalogue) {
  std::string line;
  line.reserve(256);
  for (const std::string_view field : {CatalogField::Volume, CatalogField::Box}) {
    dos::AppendUtf8FromCp437(line, DbfFieldText(table, field));
    line += '\t';
  }
  // The output is UTF-8 whatever the locale, so the paths are shown as such.
  if (const std::string_view hostPath = DbfFieldText(table, CatalogField::HostPath); !hostPath.empty())
    line += dos::PrintableText(dos::DecodeHostPathText(hostPath), /*utf8=*/true);
  else
    for (const std::string_view field : {CatalogField::Dir, CatalogField::Name})
      dos::AppendUtf8FromCp437(line, DbfFieldText(table, field));
  line += '\t';
  line += dos::WithoutLeadingBlanks(DbfFieldText(table, CatalogField::Bytes));
  line += '\t';
  dos::AppendUtf8FromCp437(line, DbfFieldText(table, CatalogField::Taken));
  line += '\t';
  line += dos::PrintableText(catalogue, /*utf8=*/true);
  line += '\n';
  return line;
}

int RunDups(const TCliArgs& args, TCliStreams& io) {
  std::vector<TGroup> groups;
  std::unordered_map<std::string, size_t> groupOfKey;
  int64_t leftOut = 0;
  bool failed = false;
  for (const std::string& catalogue : args.Catalogues) {
    TCatalogueReader reader;
    if (!reader.OpenOrSay(catalogue, args.CommandName, io.err)) {
      failed = true;
      continue;
    }
    TDbfTable& table = reader.Table();
    DbfForEachLive(table, DbfAllRecords(table), [&](int32_t) {
      const TEntryPlace place = PicturePlaceOfRecord(table);
      if (place.key.empty()) {
        ++leftOut;
        return;
      }
      // groups.size() is the index a new group will get, so a fresh key must add its group at
      // once. With two groups held, a third key maps to 2 and emplace_back makes groups[2]; a
      // known key keeps its index.
      const auto [at, fresh] = groupOfKey.try_emplace(place.key, groups.size());
      if (fresh) groups.emplace_back();
      // The line is made now, while the table still stands on this record; its reader is gone by
      // the time groups are printed.
      groups[at->second].push_back(DupsLine(table, catalogue));
    });
  }
  bool found = false;
  for (const TGroup& group : groups) {
    if (group.size() < 2) continue;
    // found is still false at the first group shown, so groups of 2, 1 and 2 entries give one
    // blank line.
    if (found && !io.out.Write("\n")) break;
    found = true;
    bool written = true;
    for (const std::string& line : group)
      if (!(written = io.out.Write(line))) break;
    if (!written) break;
  }
  if (leftOut > 0) SayError(io.err, args.CommandName, LeftOutLine(leftOut));
  // An unread catalogue outranks the groups found: the status is 2 even when some were printed.
  return CheckedOutput(io, args.CommandName, failed ? 2 : found ? 0 : 1);
}
