/*
 * Converts between host time, the broken-down TDateTime and the packed 32-bit DOS stamp, whose
 * high half is the date and low half the time.
 */
#include <algorithm>
#include <ctime>

#include "dos/find.h"

namespace dos {

// 2024-05-17 13:45:31 packs to date 0x58B1 and time 0x6DAF. Seconds are stored halved, so
// unpacking gives 13:45:30.
uint32_t PackDosTime(const TDateTime& t) {
  int year = std::clamp(t.year, 1980, 2107);
  uint32_t date = static_cast<uint32_t>(((year - 1980) << 9) | (std::clamp(t.month, 1, 12) << 5) |
                                        std::clamp(t.day, 1, 31));
  uint32_t time = static_cast<uint32_t>((std::clamp(t.hour, 0, 23) << 11) |
                                        (std::clamp(t.minute, 0, 59) << 5) |
                                        (std::clamp(t.second, 0, 59) / 2));
  // Out-of-range years replace the whole stamp. Clamping the year alone would turn 1979-12-31 into
  // 1980-12-31, and stamps would no longer sort by age.
  if (t.year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00
  if (t.year > 2107) date = (127u << 9) | (12u << 5) | 31u, time = (23u << 11) | (59u << 5) | 29u;
  return date << 16 | time;
}

TDateTime LocalDateTime(time_t seconds) {
  tm local{};
  localtime_r(&seconds, &local);
  TDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // tm_sec can be 60 in a leap second.
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return t;
}

TDateTime UnpackDosTime(uint32_t packed) {
  uint32_t date = packed >> 16, time = packed & 0xFFFF;
  TDateTime t;
  t.year = 1980 + static_cast<int>(date >> 9);
  t.month = static_cast<int>((date >> 5) & 0x0F);
  t.day = static_cast<int>(date & 0x1F);
  t.hour = static_cast<int>(time >> 11);
  t.minute = static_cast<int>((time >> 5) & 0x3F);
  t.second = static_cast<int>((time & 0x1F) * 2);
  return t;
}

}  // namespace dos
