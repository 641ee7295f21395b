#include "tv/collection.h"

#include <algorithm>
#include <cstring>

namespace tv {

TCollection::TCollection(int limit, int delta)
    : limit_(std::max(limit, 0)), delta_(std::max(delta, 0)) {}

void TCollection::SetLimit(int limit) { limit_ = std::max(limit, Count()); }

const std::string& TCollection::At(int index) const {
  static const std::string kNone;
  if (index < 0 || index >= Count()) return kNone;
  return items_[static_cast<size_t>(index)];
}

bool TCollection::MakeRoom() {
  if (Count() < limit_) return true;
  if (delta_ == 0) return false;
  SetLimit(limit_ + delta_);
  return true;
}

int TCollection::Insert(std::string item) {
  int index = Count();
  return AtInsert(index, std::move(item)) ? index : -1;
}

bool TCollection::AtInsert(int index, std::string item) {
  if (index < 0 || index > Count() || !MakeRoom()) return false;
  items_.insert(items_.begin() + index, std::move(item));
  return true;
}

void TCollection::AtPut(int index, std::string item) {
  if (index >= 0 && index < Count()) items_[static_cast<size_t>(index)] = std::move(item);
}

std::string TCollection::AtRemove(int index) {
  if (index < 0 || index >= Count()) return {};
  std::string item = std::move(items_[static_cast<size_t>(index)]);
  items_.erase(items_.begin() + index);
  return item;
}

void TCollection::AtFree(int index) { AtRemove(index); }

void TCollection::FreeAll() { items_.clear(); }

int TCollection::IndexOf(std::string_view item) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)] == item) return i;
  return -1;
}

TStringCollection::TStringCollection(int limit, int delta, bool allowDuplicates)
    : TCollection(limit, delta), duplicates(allowDuplicates) {}

int TStringCollection::Compare(std::string_view a, std::string_view b) {
  size_t common = std::min(a.size(), b.size());
  int c = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);  // memcmp is unsigned
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool TStringCollection::Search(std::string_view key, int& index) const {
  int lo = 0, hi = Count();  // first item not below key
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (Compare(items_[static_cast<size_t>(mid)], key) < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  index = lo;
  return lo < Count() && Compare(items_[static_cast<size_t>(lo)], key) == 0;
}

int TStringCollection::Insert(std::string item) {
  int index = 0;
  if (Search(item, index) && !duplicates) return -1;
  return AtInsert(index, std::move(item)) ? index : -1;
}

int TStringCollection::IndexOf(std::string_view item) const {
  int index = 0;
  if (Search(item, index)) return index;
  // AtPut may have left an item out of order; look at every item before
  // saying it is not there.
  return TCollection::IndexOf(item);
}

}  // namespace tv
