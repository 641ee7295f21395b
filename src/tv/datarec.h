// Data records exchanged with SetData/GetData: the controls of a group read
// and write their parts of one packed record in insertion order. An input
// line's part is a length-prefixed string of its maximum length, the DOS
// layer's TPString.
#pragma once
#include "dos/pstring.h"

namespace tv {

using dos::TPString;

}  // namespace tv
