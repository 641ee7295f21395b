// The process's standard streams as the command line sees them: whether one
// is a terminal, and outside text made safe to show on one.
#pragma once
#include <string>
#include <string_view>

namespace dos {

enum class TStandardStream { Output, Error };

bool IsTerminal(TStandardStream stream);

// Whether the locale's character set (LC_CTYPE from the environment) is UTF-8.
bool LocaleIsUtf8();

// Outside text (an argument, a host path, TERM) as it may be shown: printable
// ASCII stays, and with utf8 so does every character of valid UTF-8 from
// U+00A0 up; every other byte (C0 and C1 controls, DEL, broken UTF-8, and
// without utf8 anything from 0x80 up, which an 8-bit terminal may take for a
// C1 control) is written as \xNN, so none of them acts on a terminal.
std::string PrintableText(std::string_view text, bool utf8);

}  // namespace dos
