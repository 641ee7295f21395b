// The command interpreter: COMSPEC if set (and not empty), else SHELL, else
// /bin/sh. An empty command line runs it interactively; "/C text" runs
// "interpreter -c text". The terminal must already be handed back by the
// caller (the framework suspends itself around this).
#pragma once
#include <string>
#include <vector>

namespace dos {

// The interpreter's host path as chosen above.
std::string InterpreterPath();

// Arguments after argv[0] for a command line in host encoding (UTF-8): none
// for an empty line, {"-c", text} for "/C text" (any case of C, text may be
// empty), and {"-c", line} for any other line.
std::vector<std::string> InterpreterArguments(const std::string& hostCommandLine);

// Runs the interpreter with a CP437 command line and waits for it. It runs in
// a process group of its own, with the terminal's foreground when the
// program has it (see TChildTerminal). A stop request (a termination signal)
// while it runs is passed to its group with the same signal, and the wait
// ends when it has ended or one second later. Returns the start code: 0 when
// it ran, else 2 (not found), 3 (path), 5 (access), 8 (memory), 11 (bad
// format) or the host errno. exitStatus, when given, receives the child's
// exit status (128 + signal when killed; -1 when it had not ended).
int RunInterpreter(const std::string& commandLine, int* exitStatus = nullptr);

// The same for a command line already in host encoding, for lines that carry
// host paths (see ShellQuote).
int RunInterpreterHost(const std::string& hostCommandLine, int* exitStatus = nullptr);

// A host path quoted for the shell ('...', inner ' as '\''), so no file name
// can inject a command. Input and output are host encoding (UTF-8).
std::string ShellQuote(const std::string& hostPath);

// CP437 text to standard output (as UTF-8), flushed; for the notice shown
// before an interactive shell.
void WriteConsoleText(const std::string& text);

}  // namespace dos
