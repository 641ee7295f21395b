/*
 * Works out the current date as a start date plus the milliseconds advanced since, going through a
 * day count so that month ends and leap years come out right.
 */
#include "tv/driver/virtualclock.h"

namespace tv {
namespace {

// Days since 1970-01-01 of a civil date and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the end of the previous year, so the leap day falls last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Days since 1 March: 12 June gives (153 * 3 + 2) / 5 = 92, plus 11 makes 103.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

}  // namespace

dos::TDateTime TVirtualClock::Now() {
  const int64_t startMsOfDay =
      ((start_.hour * 60 + start_.minute) * 60 + start_.second) * 1000LL + start_.hundredth * 10LL;
  // This may pass midnight: 23:59:59.50 plus 600 ms is 86400100, one day and 100 ms, so
  // 00:00:00.10 the next day.
  const int64_t total = startMsOfDay + static_cast<int64_t>(elapsedMs_ - startMs_);
  const int64_t msPerDay = 24LL * 60 * 60 * 1000;
  const int64_t days = DaysFromCivil(start_.year, start_.month, start_.day) + total / msPerDay;
  const int64_t msOfDay = total % msPerDay;

  dos::TDateTime now;
  CivilFromDays(days, now.year, now.month, now.day);
  now.hour = static_cast<int>(msOfDay / 3600000);
  now.minute = static_cast<int>(msOfDay / 60000 % 60);
  now.second = static_cast<int>(msOfDay / 1000 % 60);
  now.hundredth = static_cast<int>(msOfDay / 10 % 100);
  return now;
}

void TVirtualClock::SetNow(const dos::TDateTime& now) {
  start_ = now;
  // Only the base moves; elapsedMs_ stays, so monotonic time does not jump.
  startMs_ = elapsedMs_;
}

}  // namespace tv
