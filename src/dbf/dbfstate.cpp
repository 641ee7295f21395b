// The engine-wide status: the outcome of the last call on any handle, and the
// scratch copies of header and descriptor used within one call.
#include "dbf/dbf.h"

int16_t DbfResult = dbfOk;
bool DbfEof = false;
uint16_t DbfFieldIndex = 0;
std::array<uint8_t, 32> DbfHeader{};
std::array<uint8_t, 32> DbfFieldDescriptor{};
