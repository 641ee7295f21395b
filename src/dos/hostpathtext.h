// A host path as catalogue text: the path's names in CP437 with `/` between
// them, so that a table field holds it and any reader of the table sees the
// names. Bytes that CP437 cannot carry as the same character are written as
// %XX (upper-case hex): a character without a CP437 form, bytes that are no
// UTF-8, control bytes, `%` itself, and a blank at either end (table fields
// lose trailing blanks, and readers often trim leading ones). So any byte
// string comes back exactly.
#pragma once
#include <string>
#include <string_view>

namespace dos {

// The catalogue text of a host path (bytes as the host names them).
std::string EncodeHostPathText(std::string_view hostPath);

// The host path of catalogue text: %XX gives the byte XX, any other byte the
// UTF-8 form of its CP437 character. A `%` not followed by two upper-case hex
// digits stands for itself, so foreign text decodes too.
std::string DecodeHostPathText(std::string_view text);

// Whether text decodes to itself: printable ASCII without a `%`, which
// readers may take as the host path it is without decoding it.
bool IsPlainHostPathText(std::string_view text);

// Text as a HOSTPATH field holds it: each control byte written as %XX, the
// rest as given. Stores put foreign text (an imported table's) through it,
// so that no field holds a control byte.
std::string WithControlBytesEscaped(std::string_view text);

// The last name of catalogue text (everything after its last `/`).
std::string_view LastNameOfHostPathText(std::string_view text);

}  // namespace dos
