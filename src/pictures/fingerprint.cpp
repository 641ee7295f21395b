/*
 * Chooses which parts of a file are hashed and turns them into the fingerprint's text. Both piece
 * functions go by IsShort, so they agree on when one piece is the whole file; the caller reads the
 * pieces and hands them to PrintTextOf.
 */
#include "pictures/fingerprint.h"

#include <xxhash.h>

#include <array>
#include <memory>

namespace {

struct TStateFree {
  void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

// Up to 131072 bytes all is read; at 131073 the two pieces leave out one byte.
bool IsShort(uint64_t fileLength) { return fileLength <= 2 * kPrintPart; }

}  // namespace

uint64_t PrintTailOffset(uint64_t fileLength) {
  return IsShort(fileLength) ? 0 : fileLength - kPrintPart;
}

size_t PrintHeadSize(uint64_t fileLength) {
  return IsShort(fileLength) ? static_cast<size_t>(fileLength) : kPrintPart;
}

std::string PrintTextOf(uint64_t fileLength, std::span<const uint8_t> head,
                        std::span<const uint8_t> tail) {
  std::array<uint8_t, 8> length{};
  for (size_t i = 0; i < length.size(); ++i) length[i] = static_cast<uint8_t>(fileLength >> (8 * i));
  std::unique_ptr<XXH3_state_t, TStateFree> state(XXH3_createState());
  // An empty text means that no hash state could be set up.
  if (!state || XXH3_64bits_reset(state.get()) == XXH_ERROR) return {};
  XXH3_64bits_update(state.get(), length.data(), length.size());
  if (!head.empty()) XXH3_64bits_update(state.get(), head.data(), head.size());
  if (!tail.empty()) XXH3_64bits_update(state.get(), tail.data(), tail.size());
  const XXH64_hash_t hash = XXH3_64bits_digest(state.get());
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(16, '0');
  // The lowest digit goes last; leading zeros stay.
  for (int i = 0; i < 16; ++i) text[15 - i] = kHex[hash >> (4 * i) & 0xF];
  return text;
}
