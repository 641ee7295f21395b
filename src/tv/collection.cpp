/*
 * Stores strings behind a movable range of pointers and builds the plain and the sorted collection
 * on it. TItemSlots owns the strings; its live pointers fill count_ slots from head_, and what
 * lies outside that range may be stale and is not read. TCollection checks indexes and the limit,
 * since the slots check neither. TStringCollection finds places with Search, whose answer is
 * reliable only while the items are in order.
 */
#include "tv/collection.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace tv {

void TItemSlots::Spread() {
  // At least one free slot is left on each side, so the caller's move has room: 16 items get 34
  // slots with head 9, leaving 9 before and 9 after.
  std::vector<std::string*> spread(std::max<size_t>(2 * count_ + 2, 16), nullptr);
  const size_t head = (spread.size() - count_) / 2;
  std::copy_n(slots_.begin() + static_cast<std::ptrdiff_t>(head_), count_,
              spread.begin() + static_cast<std::ptrdiff_t>(head));
  slots_.swap(spread);
  head_ = head;
}

void TItemSlots::Insert(size_t i, std::string item) {
  // Allocated before any pointer moves, so a failed allocation leaves the slots as they were.
  auto owned = std::make_unique<std::string>(std::move(item));
  // The pointers on the shorter side move; when that side has no room left,
  // the block grows with room on both sides (never all items moved for one).
  const bool front = i < count_ - i;
  // An empty block also grows here, since 0 + 0 equals its size of 0. The iterators below are
  // taken afterwards because Spread swaps the block.
  if (front ? head_ == 0 : head_ + count_ == slots_.size()) Spread();
  const auto at = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
  const auto n = static_cast<std::ptrdiff_t>(i), count = static_cast<std::ptrdiff_t>(count_);
  if (front) {
    std::copy(at, at + n, at - 1);
    --head_;
  } else {
    std::copy_backward(at + n, at + count, at + count + 1);
  }
  slots_[head_ + i] = owned.release();
  ++count_;
}

std::string TItemSlots::Remove(size_t i) {
  std::unique_ptr<std::string> owned(slots_[head_ + i]);
  const auto at = slots_.begin() + static_cast<std::ptrdiff_t>(head_);
  const auto n = static_cast<std::ptrdiff_t>(i), count = static_cast<std::ptrdiff_t>(count_);
  if (i < count_ - 1 - i) {
    std::copy_backward(at, at + n, at + n + 1);
    ++head_;
  } else {
    std::copy(at + n + 1, at + count, at + n);
  }
  // Once empty, head_ returns to the middle, so the next inserts find room at either end.
  if (--count_ == 0) head_ = slots_.size() / 2;
  return std::move(*owned);
}

void TItemSlots::Clear() {
  for (size_t i = 0; i < count_; ++i) delete slots_[head_ + i];
  count_ = 0;
  head_ = slots_.size() / 2;
}

void TItemSlots::Merge(std::vector<std::string>& items, bool (*before)(std::string_view, std::string_view),
                       bool keepEqual) {
  // The strings are made first, so nothing is half merged when room runs out.
  std::vector<std::unique_ptr<std::string>> owned;
  owned.reserve(items.size());
  for (std::string& item : items) owned.push_back(std::make_unique<std::string>(std::move(item)));
  // The last allocation comes before the first release(), so if it throws, slots_ is intact and
  // owned still frees the new strings.
  std::vector<std::string*> merged(std::max<size_t>(2 * (count_ + owned.size()) + 2, 16), nullptr);
  const size_t head = (merged.size() - count_ - owned.size()) / 2;
  size_t out = head, old = 0;
  for (std::unique_ptr<std::string>& item : owned) {
    while (old < count_ && before(*slots_[head_ + old], *item)) merged[out++] = slots_[head_ + old++];
    // The slots below item are already copied, so if the next one is not above it either, the two
    // are equal and item is freed.
    if (!keepEqual && old < count_ && !before(*item, *slots_[head_ + old])) {
      item.reset();
      continue;
    }
    merged[out++] = item.release();
  }
  while (old < count_) merged[out++] = slots_[head_ + old++];
  slots_.swap(merged);
  head_ = head;
  count_ = out - head;
}

TCollection::TCollection(int limit, int delta)
    : limit_(std::max(limit, 0)), delta_(std::max(delta, 0)) {}

// A limit below Count() is raised to it, so lowering the limit drops no items.
void TCollection::SetLimit(int limit) { limit_ = std::max(limit, Count()); }

const std::string& TCollection::At(int index) const {
  static const std::string kNone;
  if (index < 0 || index >= Count()) return kNone;
  return items_[static_cast<size_t>(index)];
}

// Only the number limit_ grows here; the pointer block grows on its own in Spread.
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
  items_.Insert(static_cast<size_t>(index), std::move(item));
  return true;
}

void TCollection::AtPut(int index, std::string item) {
  if (index >= 0 && index < Count()) items_[static_cast<size_t>(index)] = std::move(item);
}

std::string TCollection::AtRemove(int index) {
  if (index < 0 || index >= Count()) return {};
  return items_.Remove(static_cast<size_t>(index));
}

void TCollection::AtFree(int index) { AtRemove(index); }

void TCollection::FreeAll() { items_.Clear(); }

int TCollection::IndexOf(std::string_view item) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)] == item) return i;
  return -1;
}

TStringCollection::TStringCollection(int limit, int delta, bool allowDuplicates)
    : TCollection(limit, delta), duplicates(allowDuplicates) {}

int TStringCollection::Compare(std::string_view a, std::string_view b) {
  size_t common = std::min(a.size(), b.size());
  // An empty view may hold a null pointer, which memcmp must not get even for length 0.
  int c = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);  // memcmp is unsigned
  if (c != 0) return c < 0 ? -1 : 1;
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Halves the range lo to hi until it meets at the first item not below key. In a, c, c, e the key
// c gives index 1 and true, d gives index 3 and false.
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

bool TStringCollection::InOrder() const {
  for (size_t i = 1; i < items_.Size(); ++i)
    if (Compare(items_[i - 1], items_[i]) > 0) return false;
  return true;
}

void TStringCollection::InsertAll(std::vector<std::string> items) {
  // Out of order, a binary search lands where it lands; and a collection
  // that may not grow takes the first of the items that fit: both as Insert
  // one by one does.
  if (delta_ == 0 || !InOrder()) {
    for (std::string& item : items) Insert(std::move(item));
    return;
  }
  auto before = [](std::string_view a, std::string_view b) { return Compare(a, b) < 0; };
  std::sort(items.begin(), items.end(), before);
  if (!duplicates) items.erase(std::unique(items.begin(), items.end()), items.end());
  // Merge goes past MakeRoom, so limit_ is stepped up afterwards to what single inserts would have
  // reached: from 10 by 5, 23 items end at 25. delta_ is not 0 here, so the loop ends.
  items_.Merge(items, before, duplicates);
  while (limit_ < Count()) limit_ += delta_;
}

int TStringCollection::IndexOf(std::string_view item) const {
  int index = 0;
  if (Search(item, index)) return index;
  // AtPut may have left an item out of order; look at every item before
  // saying it is not there.
  return TCollection::IndexOf(item);
}

}  // namespace tv
