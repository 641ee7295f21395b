// Command lines for the command interpreter and the messages of a failed
// start.
#pragma once
#include <string>

// Shown before an interactive shell, without a line break.
std::string ShellNoticeText();

// The interpreter's command line for a tool on a picture, in host encoding:
// "/C " + tool + " " + the picture's host path quoted for the shell. The
// tool (CP437) is used as written: running it is the job. A tool of blanks
// only is written as an empty word (''), so the picture itself is never
// started as a program.
std::string ToolCommandLine(const std::string& tool, const std::string& pictureHostPath);

// The message for a start code of the interpreter; empty for 0.
std::string StartErrorText(int code);
