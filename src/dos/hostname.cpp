/*
 * Translates between DOS paths and the host's own file names. HostNameOf resolves a path and takes
 * the last host component; DosPathOfHostName looks the name up in the directory's listing, or
 * works out the DOS name it would get there.
 */
#include "dos/hostname.h"

#include <memory>
#include <string_view>
#include <vector>

#include "dos/dospath.h"
#include "dos/errors.h"
#include "dos/listing.h"
#include "dos/resolve.h"
#include "dos/shortname.h"

namespace dos {

bool IsPlainHostName(const std::string& hostName) {
  // The explicit length 2 keeps the NUL in the search set; a plain literal would end at "/".
  return !hostName.empty() && hostName != "." && hostName != ".." &&
         hostName.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

int HostNameOf(const std::string& dosPath, std::string& hostName) {
  hostName.clear();
  TResolvedPath resolved;
  if (int error = ResolvePath(dosPath, resolved)) return error;
  if (!resolved.exists || resolved.isRoot) return dosFileNotFound;
  hostName = resolved.hostPath.substr(resolved.hostPath.rfind('/') + 1);
  return dosOk;
}

int DosPathOfHostName(const std::string& dosDir, const std::string& hostName, std::string& dosPath) {
  dosPath.clear();
  if (!IsPlainHostName(hostName)) return dosPathNotFound;
  TResolvedPath dir;
  if (int error = ResolvePath(dosDir, dir)) return error;
  if (!dir.exists || !dir.isDirectory) return dosPathNotFound;
  std::shared_ptr<const TDirListing> listing;
  // Checked compares a cached listing with the directory on the host before using it.
  if (int error = GetListing(dir.hostPath, TListingUse::Checked, listing)) return error;
  std::vector<std::string> parts = dir.dosParts;
  std::vector<std::string_view> names;
  names.reserve(listing->entries.size() + 1);
  for (const TListedEntry& entry : listing->entries) {
    if (entry.hostName == hostName) {
      parts.push_back(entry.dosName);
      dosPath = JoinDosPath(dir.drive, parts);
      return dosOk;
    }
    // These views point into the listing, which must outlive them.
    names.push_back(entry.hostName);
  }
  // Not there yet: the name it gets among the others.
  names.push_back(hostName);
  // Results come back in input order, so the new name's is the last one; an empty result means no
  // DOS name could be given.
  std::vector<std::string> presented;
  PresentNames(names, presented);
  if (presented.back().empty()) return dosPathNotFound;
  parts.push_back(presented.back());
  dosPath = JoinDosPath(dir.drive, parts);
  return dosOk;
}

}  // namespace dos
