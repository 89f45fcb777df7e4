// The C library's strtod and printf under the "C" locale, as references for
// tests that may run under another locale. Only the reference switches the
// thread's locale, for the duration of one call, so the code under test still
// runs under whatever locale the test program was given.
#pragma once

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tessel::testing {

class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(c_locale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  static locale_t c_locale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
    return c;
  }
  locale_t previous_;
};

inline double c_strtod(const std::string& text) {
  CLocaleScope c;
  return std::strtod(text.c_str(), nullptr);
}

__attribute__((format(printf, 1, 2))) inline std::string c_printf(const char* format, ...) {
  CLocaleScope c;
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

}  // namespace tessel::testing
