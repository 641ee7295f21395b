// Collections of strings. TCollection keeps its items in the order they were
// put in and grows in steps; TStringCollection keeps them sorted by their
// bytes (unsigned, a prefix first), with or without duplicates. An item goes
// in or out by moving the pointers on its shorter side, never the strings:
// a sorted insert into thousands of lines costs a binary search and a short
// move, and a list worked off from its front (found files taken over one by
// one) stays linear.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tv {

// The items' strings, each on the heap, held by pointers in one block that
// keeps room at both ends. Owns the strings.
class TItemSlots {
 public:
  TItemSlots() = default;
  ~TItemSlots() { Clear(); }
  TItemSlots(const TItemSlots&) = delete;
  TItemSlots& operator=(const TItemSlots&) = delete;

  size_t Size() const { return count_; }
  const std::string& operator[](size_t i) const { return *slots_[head_ + i]; }
  std::string& operator[](size_t i) { return *slots_[head_ + i]; }

  void Insert(size_t i, std::string item);
  std::string Remove(size_t i);
  void Clear();
  // Merges items, sorted by before, into slots sorted the same way; an item
  // goes in front of the slots equal to it, or is dropped when equal ones
  // are not kept.
  void Merge(std::vector<std::string>& items, bool (*before)(std::string_view, std::string_view),
             bool keepEqual);

 private:
  void Spread();  // a block twice as large, the items in its middle

  std::vector<std::string*> slots_;
  size_t head_ = 0, count_ = 0;
};

class TCollection {
 public:
  // Room for limit items at first; when full the room grows by delta items
  // (delta 0: a full collection refuses more).
  explicit TCollection(int limit = 10, int delta = 5);
  virtual ~TCollection() = default;
  TCollection(const TCollection&) = delete;
  TCollection& operator=(const TCollection&) = delete;

  int Count() const { return static_cast<int>(items_.Size()); }
  int Limit() const { return limit_; }
  int Delta() const { return delta_; }
  void SetLimit(int limit);

  // The item at index; an empty string for an index out of range, so a view
  // whose range runs ahead of its list never reads outside it.
  const std::string& At(int index) const;

  // Adds an item (at the end here, at its sorted place in a sorted
  // collection); returns its index, or -1 when it was refused.
  virtual int Insert(std::string item);
  // Puts an item at index (0..Count()); false when full or out of range.
  bool AtInsert(int index, std::string item);
  // Replaces the item at index, keeping its place (no re-sorting).
  void AtPut(int index, std::string item);
  // Takes the item at index out and hands it back.
  std::string AtRemove(int index);
  // Takes the item at index out and frees it.
  void AtFree(int index);
  // Frees every item; the room stays as it is.
  void FreeAll();
  // Index of the first item equal to item, or -1.
  virtual int IndexOf(std::string_view item) const;

 protected:
  bool MakeRoom();  // grows when full; false when it may not

  TItemSlots items_;
  int limit_;
  int delta_;
};

class TStringCollection : public TCollection {
 public:
  TStringCollection(int limit, int delta, bool duplicates = false);

  // Sorted insert; a duplicate goes in front of its equals, or is refused
  // (-1) when duplicates are not allowed.
  int Insert(std::string item) override;
  // Inserts the items as Insert would, one after the other. While the
  // collection is in order (AtPut may have put an item out of place) they
  // are sorted once and merged in.
  void InsertAll(std::vector<std::string> items);
  // True when every item sorts after (or equals) the one before it.
  bool InOrder() const;
  // True when key is present; index is then its first occurrence, else the
  // place where key would be inserted.
  bool Search(std::string_view key, int& index) const;
  int IndexOf(std::string_view item) const override;

  // Byte-wise order on unsigned character codes; a prefix sorts first.
  static int Compare(std::string_view a, std::string_view b);

  bool duplicates;
};

}  // namespace tv
