#include "dos/shortname.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "dos/cp437.h"
#include "dos/dospath.h"

namespace dos {
namespace {

constexpr std::string_view kForbidden = "\"*+,/:;<=>?[\\]| ";

bool IsNameChar(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && c != '.' && kForbidden.find(c) == std::string_view::npos;
}

// The characters of a host name part that may stand in a short name.
std::string AllowedChars(std::string_view cp437, size_t limit) {
  std::string out;
  for (char c : cp437) {
    if (out.size() == limit) break;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (IsNameChar(c)) out += c;
  }
  return out;
}

struct TAliasParts {
  std::string base;  // up to 6 characters
  std::string ext;   // up to 3 characters
};

TAliasParts AliasParts(std::string_view hostName) {
  // Leading dots (hidden names) are no extension separators.
  std::string_view host = hostName;
  while (!host.empty() && host.front() == '.') host.remove_prefix(1);
  std::string cp = Cp437FromUtf8(host);  // drops what CP437 cannot hold
  std::string_view name = cp;
  size_t dot = name.rfind('.');
  TAliasParts parts;
  if (dot == std::string_view::npos) {
    parts.base = AllowedChars(name, 6);
  } else {
    parts.base = AllowedChars(name.substr(0, dot), 6);
    parts.ext = AllowedChars(name.substr(dot + 1), 3);
  }
  return parts;
}

std::string MakeAlias(const TAliasParts& parts, unsigned n) {
  std::string number = std::to_string(n);
  std::string alias = parts.base.substr(0, std::min<size_t>(parts.base.size(), 7 - number.size()));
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

namespace {

// Names taken in one directory: a plain list for the usual few dozen, a hash
// set for large directories.
class TNameSet {
 public:
  explicit TNameSet(size_t expected) : hashed_(expected > 64) {
    if (hashed_) set_.reserve(expected * 2);
    else list_.reserve(expected);
  }
  bool Contains(std::string_view name) const {
    if (hashed_) return set_.count(name) != 0;
    return std::find(list_.begin(), list_.end(), name) != list_.end();
  }
  void Insert(std::string_view name) {
    if (hashed_) set_.insert(name);
    else list_.push_back(name);
  }

 private:
  bool hashed_;
  std::vector<std::string_view> list_;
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
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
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
  // Names equal once upper-cased all lose their own name.
  std::sort(kept.begin(), kept.end(),
            [&](size_t a, size_t b) { return presented[a] < presented[b]; });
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
  std::sort(needAlias.begin(), needAlias.end(),
            [&](size_t a, size_t b) { return hostNames[a] < hostNames[b]; });
  // The smallest free number of a base and extension only grows while the
  // names are visited in order, so each search starts after the last one.
  std::unordered_map<std::string, unsigned> nextNumber;
  for (size_t i : needAlias) {
    TAliasParts parts = AliasParts(hostNames[i]);
    unsigned& n = nextNumber[parts.base + '.' + parts.ext];
    if (n == 0) n = 1;
    for (; n <= kMaxAliasNumber; ++n) {
      std::string alias = MakeAlias(parts, n);
      if (!used.Contains(alias)) {
        presented[i] = std::move(alias);
        used.Insert(presented[i]);  // the vector does not move any more
        ++n;
        break;
      }
    }
  }
}

std::vector<std::string> PresentNames(const std::vector<std::string>& hostNames) {
  std::vector<std::string_view> views(hostNames.begin(), hostNames.end());
  std::vector<std::string> presented;
  PresentNames(views, presented);
  return presented;
}

}  // namespace dos
