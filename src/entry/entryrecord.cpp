#include "entry/entryrecord.h"

namespace {

template <typename Fn>
void WithField(EntryRecord& r, int index, Fn&& fn) {
  switch (index) {
    case 0: fn(r.Name); break;
    case 1: fn(r.Dir); break;
    case 2: fn(r.Size); break;
    case 3: fn(r.Volume); break;
    case 4: fn(r.Box); break;
    case 5: fn(r.Res); break;
    case 6: fn(r.Colors); break;
    case 7: fn(r.Type); break;
    case 8: fn(r.Remark); break;
    default: break;
  }
}

}  // namespace

std::string EntryValue(const EntryRecord& record, int index) {
  std::string value;
  WithField(const_cast<EntryRecord&>(record), index, [&](auto& field) { value = field.Str(); });
  return value;
}

void SetEntryValue(EntryRecord& record, int index, const std::string& value) {
  WithField(record, index, [&](auto& field) { field.Assign(value); });
}
