// Letter case as DOS folds it when it looks names up: a-z, and the CP437
// letters its country table pairs (ä/Ä, ö/Ö, ü/Ü, é/É, å/Å, æ/Æ, ç/Ç, ñ/Ñ).
// Only the resolution of paths uses it; the names the layer presents and the
// program's own upper-casing keep to a-z.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace dos {

// The upper-case letter of a CP437 byte under that table; others unchanged.
uint8_t FoldDosCase(uint8_t byte);
// Every byte of text folded so into out, which has room for text.size()
// bytes: one call for a whole value where every record is looked at.
void FoldDosCaseInto(std::string_view text, char* out);

// Whether the text has a letter beyond a-z that the table folds.
bool HasCountryLetter(std::string_view text);

// Whether two names are one under that folding.
bool SameDosName(std::string_view a, std::string_view b);

}  // namespace dos
