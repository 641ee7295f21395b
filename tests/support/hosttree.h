// Host-side helpers for tests that lay out files in a temporary directory.
#pragma once
#include <string>

namespace testsupport {

// A new directory /tmp/<stem>-XXXXXX, as a real path (no symbolic links).
std::string MakeTempDir(const char* stem);
// A new directory /dev/shm/<stem>-XXXXXX, on another file system than /tmp,
// or "" where there is none.
std::string MakeShmDir(const char* stem);
// Creates every directory on the way to the last '/' of path.
void MakeParents(const std::string& path);
// Removes a tree, also when a test made parts of it read-only.
void RemoveTree(const std::string& root);

}  // namespace testsupport
