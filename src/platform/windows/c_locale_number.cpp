#include "platform/c_locale_number.h"

#include <locale.h>
#include <stdlib.h>

namespace orvane {

// The CRT's locale-taking strtod; the "C" locale is made once and kept for the run.
double strtodInCLocale(const char* text, char** end) {
  static const _locale_t cLocale = _create_locale(LC_NUMERIC, "C");
  return _strtod_l(text, end, cLocale);
}

}  // namespace orvane
