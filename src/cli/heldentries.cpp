/*
 * Indexes a catalogue's live entries so that a scanned file can be looked up without walking the
 * table again. Note fills entries_ and puts each entry in just one of two maps, which hold indexes
 * because entries_ may move as it grows. EntriesOf builds the same keys from a path and a medium's
 * label, and Holds narrows its finds by length. Note has to run before either lookup.
 */
#include "cli/heldentries.h"

#include "dbf/dbfwalk.h"
#include "dos/textrules.h"
#include "entry/catalogschema.h"
#include "entry/entryrecord.h"
#include "pictures/scannedfile.h"
#include "pictures/scannedvalues.h"

namespace {

// The zero byte between parts keeps neighbours from running together: without it DIR "AB" with
// NAME "C" and DIR "A" with NAME "BC" would share a key.
std::string Key(std::string_view volume, std::string_view a, std::string_view b = {}) {
  std::string key(volume);
  key += '\0';
  key += a;
  key += '\0';
  key += b;
  return key;
}

std::string Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(dos::WithoutTrailingBlanks(text));
}

// The record a scan would make for the file: its NAME, DIR and VOLUME as the
// table would give them back.
EntryRecord ScannedNaming(const std::string& path, const std::string& volume) {
  return MakeScannedRecord(path, {}, volume, {}, {});
}

std::string NameKeyOf(const EntryRecord& record) {
  return Key(dos::WithoutTrailingBlanks(record.Volume.Str()), dos::WithoutTrailingBlanks(record.Dir.Str()),
             dos::WithoutTrailingBlanks(record.Name.Str()));
}

}  // namespace

void THeldEntries::Note(TDbfTable& table) {
  extended_ = IsExtendedCatalogue(table);
  const std::string_view lengthField = extended_ ? CatalogField::Bytes : CatalogField::Size;
  DbfForEachLive(table, DbfAllRecords(table), [&](int32_t record) {
    THeldEntry entry;
    entry.Record = record;
    entry.Volume = DbfGetField(table, CatalogField::Volume);
    entry.Dir = DbfGetField(table, CatalogField::Dir);
    entry.Name = DbfGetField(table, CatalogField::Name);
    if (extended_) entry.HostPath = DbfGetField(table, CatalogField::HostPath);
    entry.Length = Trimmed(DbfGetField(table, lengthField));
    // Taken before the push, this is the place the entry is about to get. The keys are built
    // before the move empties its strings.
    const size_t index = entries_.size();
    if (!entry.HostPath.empty())
      byHostPath_.emplace(Key(entry.Volume, entry.HostPath), index);
    else
      byName_.emplace(Key(entry.Volume, entry.Dir, entry.Name), index);
    entries_.push_back(std::move(entry));
  });
}

// The pointers lead into entries_ and hold only until the next Note, whose push_back may move the
// entries.
std::vector<const THeldEntry*> THeldEntries::EntriesOf(const std::string& path, const std::string& volume) const {
  std::vector<const THeldEntry*> found;
  const EntryRecord naming = ScannedNaming(path, volume);
  const auto collect = [&](const auto& map, const std::string& key) {
    for (auto [at, end] = map.equal_range(key); at != end; ++at) found.push_back(&entries_[at->second]);
  };
  collect(byName_, NameKeyOf(naming));
  if (extended_ && !byHostPath_.empty())
    collect(byHostPath_, Key(dos::WithoutTrailingBlanks(naming.Volume.Str()), HostPathTextOf(path)));
  return found;
}

bool THeldEntries::Holds(const std::string& path, const std::string& volume, const TFileLength& length) const {
  const std::vector<const THeldEntry*> candidates = EntriesOf(path, volume);
  if (candidates.empty()) return false;
  uint64_t bytes = 0;
  const bool known = length(path, bytes);
  for (const THeldEntry* entry : candidates) {
    // An entry of an extended catalogue without a host path is known by its
    // name alone, as it always was.
    if (extended_ && entry->HostPath.empty()) return true;
    if (!known) continue;
    // A BYTES value of "  4096" was trimmed to "4096" and so equals to_string(4096); a classic
    // catalogue is held against ScannedSizeText instead. An empty text matches nothing, so two
    // blank sizes do not count as equal.
    const std::string text = extended_ ? std::to_string(bytes) : ScannedSizeText(bytes);
    if (!text.empty() && entry->Length == text) return true;
  }
  return false;
}
