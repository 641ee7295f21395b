// The built program started without a terminal (standard input from
// /dev/null): what it says on standard error and its exit status.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct TProgramStart {
  int code = -1;
  std::string err;
};

// environment: VAR='value' words put before the program; arguments: the
// command line after it, quoted by the caller.
inline TProgramStart StartProgram(const std::string& environment, const std::string& arguments = {}) {
  const std::string command =
      environment + " '" GRDEX_BINARY "' " + arguments + " </dev/null 2>&1 >/dev/null";
  TProgramStart start;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return start;
  char buffer[512];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) start.err.append(buffer, n);
  const int status = pclose(pipe);
  start.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return start;
}
