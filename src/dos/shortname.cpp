#include "dos/shortname.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "dos/byteorder.h"
#include "dos/cp437.h"
#include "dos/textrules.h"

namespace dos {
namespace {

constexpr std::string_view kForbidden = "\"*+,/:;<=>?[\\]| ";

bool IsNameChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && c != '.' && kForbidden.find(c) == std::string_view::npos;
}

// Appends up to limit characters of a part of a host name (UTF-8) that a
// short name may hold, upper-cased, in CP437; the rest is left out.
void AppendAllowed(std::string_view utf8, size_t limit, std::string& out) {
  for (size_t pos = 0, taken = 0; pos < utf8.size() && taken < limit;) {
    char32_t ch = 0;
    const size_t length = DecodeUtf8(utf8, pos, ch);
    if (length == 0) {  // not UTF-8: the byte is left out
      ++pos;
      continue;
    }
    pos += length;
    const int byte = UnicodeToCp437(ch);
    if (byte < 0) continue;
    const char c = UpperAsciiChar(static_cast<char>(byte));
    if (IsNameChar(c)) {
      out += c;
      ++taken;
    }
  }
}

constexpr uint32_t kHashRange = 36 * 36 * 36 * 36;
constexpr std::string_view kBase36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct TAliasParts {
  std::string prefix;  // up to 2 characters of the base, then 4 of the hash
  std::string ext;     // up to 3 characters
};

TAliasParts AliasParts(std::string_view hostName) {
  TAliasParts parts;
  // Leading dots (hidden names) are no extension separators.
  std::string_view name = hostName;
  while (!name.empty() && name.front() == '.') name.remove_prefix(1);
  const size_t dot = name.rfind('.');
  AppendAllowed(name.substr(0, dot), 2, parts.prefix);
  if (dot != std::string_view::npos) AppendAllowed(name.substr(dot + 1), 3, parts.ext);
  uint32_t value = HostNameHash(hostName) % kHashRange;
  char digits[4];
  for (int i = 3; i >= 0; --i, value /= 36) digits[i] = kBase36[value % 36];
  parts.prefix.append(digits, sizeof digits);
  return parts;
}

std::string MakeAlias(const TAliasParts& parts, unsigned n) {
  const std::string number = std::to_string(n);
  std::string alias = parts.prefix.substr(0, std::min<size_t>(parts.prefix.size(), 7 - number.size()));
  alias += '~';
  alias += number;
  if (!parts.ext.empty()) {
    alias += '.';
    alias += parts.ext;
  }
  return alias;
}

constexpr unsigned kMaxAliasNumber = 9999999;  // "~" and seven digits fill eight places

}  // namespace

bool IsValidShortName(std::string_view name) {
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  if (dot != std::string_view::npos && (ext.empty() || ext.size() > 3)) return false;
  return std::all_of(base.begin(), base.end(), IsNameChar) &&
         std::all_of(ext.begin(), ext.end(), IsNameChar);
}

uint32_t HostNameHash(std::string_view hostName) {
  uint32_t hash = 2166136261u;
  for (char c : hostName) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

std::string StableAlias(std::string_view hostName) { return MakeAlias(AliasParts(hostName), 1); }

namespace {

// Names taken in one directory: a plain list for the usual few dozen, a hash
// set for large directories. The list holds each name's first eight bytes
// as a number beside it, which tells most names apart without comparing
// them (aliases differ there, in their hash characters).
class TNameSet {
 public:
  explicit TNameSet(size_t expected) : hashed_(expected > 64) {
    if (hashed_) set_.reserve(expected * 2);
    else list_.reserve(expected);
  }
  bool Contains(std::string_view name) const {
    if (hashed_) return set_.count(name) != 0;
    const uint64_t key = BytePrefixKey(name);
    for (const TListed& listed : list_)
      if (listed.key == key && listed.name == name) return true;
    return false;
  }
  void Insert(std::string_view name) {
    if (hashed_) set_.insert(name);
    else list_.push_back({BytePrefixKey(name), name});
  }

 private:
  struct TListed {
    uint64_t key;
    std::string_view name;
  };
  bool hashed_;
  std::vector<TListed> list_;
  std::unordered_set<std::string_view> set_;
};

// The host name as CP437 upper case when that is a valid short name.
bool OwnShortName(std::string_view hostName, std::string& out) {
  out.clear();
  if (hostName.size() > 12 * 4) return false;  // longer than any 12 CP437 characters in UTF-8
  bool ascii = true;
  for (char c : hostName) ascii &= static_cast<unsigned char>(c) < 0x80;
  if (ascii) {
    if (hostName.size() > 12) return false;
    out.assign(hostName);
  } else if (!TryCp437FromUtf8(hostName, out)) {
    return false;
  }
  MakeUpperAscii(out);
  return IsValidShortName(out);
}

}  // namespace

void PresentNames(const std::vector<std::string_view>& hostNames, std::vector<std::string>& presented) {
  const size_t count = hostNames.size();
  presented.assign(count, std::string());
  std::vector<size_t> kept;
  kept.reserve(count);
  for (size_t i = 0; i < count; ++i)
    if (OwnShortName(hostNames[i], presented[i])) kept.push_back(i);
  // Names equal once upper-cased all lose their own name: in byte order
  // they stand next to each other.
  {
    std::vector<std::string_view> keptNames;
    keptNames.reserve(kept.size());
    for (size_t i : kept) keptNames.emplace_back(presented[i]);
    const std::vector<uint32_t> order = ByteOrder(keptNames);
    std::vector<size_t> sorted;
    sorted.reserve(kept.size());
    for (uint32_t k : order) sorted.push_back(kept[k]);
    kept = std::move(sorted);
  }
  std::vector<bool> own(count, false);
  bool anyAlias = kept.size() < count;
  for (size_t k = 0; k < kept.size(); ++k) {
    bool same = (k > 0 && presented[kept[k - 1]] == presented[kept[k]]) ||
                (k + 1 < kept.size() && presented[kept[k + 1]] == presented[kept[k]]);
    if (same) anyAlias = true;
    else own[kept[k]] = true;
  }
  if (!anyAlias) return;

  TNameSet used(count);
  std::vector<size_t> needAlias;
  for (size_t i = 0; i < count; ++i) {
    if (own[i]) {
      used.Insert(presented[i]);
    } else {
      presented[i].clear();
      needAlias.push_back(i);
    }
  }
  // Of names with one alias, the first in byte order keeps it. A listing
  // comes in byte order already.
  auto byHostName = [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; };
  if (!std::is_sorted(needAlias.begin(), needAlias.end(), byHostName))
    std::sort(needAlias.begin(), needAlias.end(), byHostName);
  // For an alias already taken: the number its next name tries first, so a
  // run of names alike counts on instead of starting at 2 each time.
  std::unordered_map<std::string, unsigned> nextNumber;
  for (size_t i : needAlias) {
    const TAliasParts parts = AliasParts(hostNames[i]);
    std::string alias = MakeAlias(parts, 1);
    if (used.Contains(alias)) {
      unsigned& n = nextNumber[alias];
      if (n == 0) n = 2;
      alias.clear();
      for (; n <= kMaxAliasNumber && alias.empty(); ++n) {
        std::string numbered = MakeAlias(parts, n);
        if (!used.Contains(numbered)) alias = std::move(numbered);
      }
      if (alias.empty()) continue;
    }
    presented[i] = std::move(alias);
    used.Insert(presented[i]);  // the vector does not move any more
  }
}

std::vector<std::string> PresentNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string_view> views(hostNames.begin(), hostNames.end());
  std::vector<std::string> presented;
  PresentNames(views, presented);
  return presented;
}

}  // namespace dos
