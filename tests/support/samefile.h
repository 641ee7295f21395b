// The names under which a file the program holds (the open catalogue, the
// form file) can reach a writer that must leave it alone: its own name in
// other spellings, and a soft and a hard link made beside it. And a file
// outside every drive, with links planted to it and to nothing, which a
// writer must not follow either.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/apptest.h"
#include "support/hosttree.h"

namespace testsupport {

struct TSpelling {
  std::string what;
  std::string dosPath;
};

// The spellings of C:\<base>.<ext>, a file of the harness's drive C: (the
// current directory). The links are made as C:\<base>S.<ext> (soft) and
// C:\<base>H.<ext> (hard), beside a directory C:\SUB for the way through "..".
inline std::vector<TSpelling> SameFileSpellings(TAppHarness& h, const std::string& base,
                                                const std::string& ext) {
  const std::string name = base + "." + ext;
  if (!h.FileExists("SUB")) h.MakeDir("SUB");
  const std::string soft = base + "S." + ext, hard = base + "H." + ext;
  if (!h.FileExists(soft)) {
    EXPECT_EQ(::symlink(h.HostPath(name).c_str(), h.HostPath(soft).c_str()), 0);
  }
  if (!h.FileExists(hard)) {
    EXPECT_EQ(::link(h.HostPath(name).c_str(), h.HostPath(hard).c_str()), 0);
  }
  std::string lower;
  for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return {
      {"bare name", name},
      {"drive and path", "C:\\" + name},
      {"small letters and /", "c:/" + lower},
      {"through ..", "C:\\SUB\\..\\" + name},
      {"soft link", "C:\\" + soft},
      {"hard link", "C:\\" + hard},
  };
}

// A file outside every drive ("keep"), removed with the object.
class TOutsideFile {
 public:
  TOutsideFile() : dir_(MakeTempDir("grdex-outside")) { std::ofstream(Path(), std::ios::binary) << "keep"; }
  ~TOutsideFile() { RemoveTree(dir_); }
  TOutsideFile(const TOutsideFile&) = delete;
  TOutsideFile& operator=(const TOutsideFile&) = delete;

  std::string Path() const { return dir_ + "/victim"; }
  // Where a dangling link points: nothing there, and nothing may be made.
  std::string Missing() const { return dir_ + "/missing"; }
  std::string Bytes() const {
    std::ifstream file(Path(), std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  bool MissingMade() const {
    struct stat info {};
    return ::lstat(Missing().c_str(), &info) == 0;
  }

 private:
  std::string dir_;
};

// A symbolic link at relative (below C:\) to target, in place of whatever
// stood there.
inline void PlantLink(TAppHarness& h, const std::string& relative, const std::string& target) {
  ::unlink(h.HostPath(relative).c_str());
  EXPECT_EQ(::symlink(target.c_str(), h.HostPath(relative).c_str()), 0) << relative;
}

// Every name a writer that is given a file name must refuse, while the
// catalogue C:\KAT.DBF is open and the form file is C:\LISTE.FRM: the
// spellings of both, a link planted to the outside file and one to nothing.
inline std::vector<TSpelling> RefusedTargets(TAppHarness& h, const TOutsideFile& outside) {
  std::vector<TSpelling> targets = SameFileSpellings(h, "KAT", "DBF");
  for (const TSpelling& form : SameFileSpellings(h, "LISTE", "FRM"))
    targets.push_back({"form file, " + form.what, form.dosPath});
  PlantLink(h, "LINK.TXT", outside.Path());
  PlantLink(h, "DANGLING.TXT", outside.Missing());
  targets.push_back({"link planted to another file", "C:\\LINK.TXT"});
  targets.push_back({"dangling link", "C:\\DANGLING.TXT"});
  return targets;
}

}  // namespace testsupport
