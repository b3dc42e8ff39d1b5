// Number texts written for doubles: the shortest round-trip form and the
// fixed-decimals form.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "text/text.h"

namespace volmika {

namespace {

// Largest text of std::to_chars in scientific form for a double:
// "-d.dddddddddddddddde-ddd".
constexpr int SCIENTIFIC_CAPACITY = 32;

std::string special_text(double x) {
  if (std::isnan(x)) return "nan";
  return std::signbit(x) ? "-inf" : "inf";
}

}  // namespace

std::string number_text(double x) {
  if (!std::isfinite(x)) return special_text(x);
  if (x == 0.0) return std::signbit(x) ? "-0.0" : "0.0";

  // The scientific form with no precision carries the shortest round-trip
  // digits; it is already the exponent layout ("1.5e+16", "1e-05").
  char buffer[SCIENTIFIC_CAPACITY];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific);
  const std::string scientific(buffer, result.ptr);
  const double magnitude = std::fabs(x);
  if (magnitude < 1e-4 || magnitude >= 1e16) return scientific;

  // Lay the digits out positionally.
  const std::size_t e_at = scientific.find('e');
  const int exponent = std::atoi(scientific.c_str() + e_at + 1);
  std::string digits;
  for (std::size_t i = 0; i < e_at; ++i) {
    const char c = scientific[i];
    if (c >= '0' && c <= '9') digits += c;
  }
  std::string text = x < 0 ? "-" : "";
  if (exponent < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
  } else {
    const std::size_t whole_length = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole_length) {
      text += digits;
      text.append(whole_length - digits.size(), '0');
      text += ".0";
    } else {
      text += digits.substr(0, whole_length);
      text += '.';
      text += digits.substr(whole_length);
    }
  }
  return text;
}

std::string fixed_text(double x, int decimals) {
  if (!std::isfinite(x)) return special_text(x);
  if (decimals < 0) decimals = 0;
  // Room for the 309 whole digits of the largest double, sign and point.
  std::string buffer(static_cast<std::size_t>(decimals) + 320, '\0');
  // to_chars with a precision rounds the exact binary value, ties to even.
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed, decimals);
  buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
  return buffer;
}

}  // namespace volmika
