// A file's fingerprint computed by python3's xxhash module, apart from the
// program's own code.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

// Runs a script through the shell and returns its standard output without trailing newlines.
inline std::string ReferencePrint(const std::string& hostFile) {
  // The single quotes let a path hold spaces; hostFile must not contain a single quote itself.
  const std::string command = "/usr/bin/python3 '" + std::string(GRDEX_SOURCE_DIR) +
                              "/tests/pictures/print_reference.py' '" + hostFile + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return {};
  }
  std::string output;
  std::array<char, 256> buffer;
  for (size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
    output.append(buffer.data(), n);
  // A non-zero exit status marks the test failed but does not stop it, so whatever was printed is
  // still returned.
  EXPECT_EQ(pclose(pipe), 0) << command;
  while (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}
