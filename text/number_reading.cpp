// Reading numbers typed or stored as text. Accepted: blanks at both ends, an
// optional sign, digits of any script with single underscores between them,
// and for doubles a point, an exponent, inf, infinity and nan.
#include <locale.h>
#include <unicode/uchar.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "text/text.h"
#include "text/utf8.h"

namespace volmika {

namespace {

// The trimmed text in ASCII with every decimal digit (general category Nd)
// replaced by its ASCII digit; nullopt when some other non-ASCII character or
// an invalid byte is left.
std::optional<std::string> ascii_number_text(std::string_view s) {
  const std::string trimmed = trim_ws(ascii_width(s));
  std::string ascii;
  for (std::size_t pos = 0; pos < trimmed.size();) {
    const Utf8Step step = utf8_step(trimmed, pos);
    if (!step.valid) return std::nullopt;
    pos += step.length;
    if (step.code < 0x80) {
      ascii += static_cast<char>(step.code);
      continue;
    }
    const UChar32 c = static_cast<UChar32>(step.code);
    const int32_t value = u_isdigit(c) ? u_charDigitValue(c) : -1;
    if (value < 0 || value > 9) return std::nullopt;
    ascii += static_cast<char>('0' + value);
  }
  return ascii;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Walks an ASCII number text, copying what it accepts without underscores.
class NumberScanner {
 public:
  explicit NumberScanner(std::string_view text) : text_(text) {}

  bool at_end() const { return pos_ == text_.size(); }
  const std::string& normalised() const { return out_; }

  bool take(char c) {
    if (at_end() || text_[pos_] != c) return false;
    out_ += c;
    ++pos_;
    return true;
  }

  void take_sign() {
    if (take('-')) return;
    if (!at_end() && text_[pos_] == '+') ++pos_;
  }

  // Digits, with one underscore allowed between two of them.
  bool take_digits() {
    if (at_end() || !is_digit(text_[pos_])) return false;
    while (!at_end()) {
      const char c = text_[pos_];
      if (is_digit(c)) {
        out_ += c;
        ++pos_;
      } else if (c == '_' && pos_ + 1 < text_.size() && is_digit(text_[pos_ + 1])) {
        ++pos_;
      } else {
        break;
      }
    }
    return true;
  }

  // inf, infinity or nan in any case, written in lower case.
  bool take_special_word() {
    std::string rest;
    for (std::size_t i = pos_; i < text_.size(); ++i) {
      const char c = text_[i];
      rest += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (rest != "inf" && rest != "infinity" && rest != "nan") return false;
    out_ += rest;
    pos_ = text_.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string out_;
};

// Decimal conversion that ignores the process locale's decimal point.
double c_locale_strtod(const std::string& text) {
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(text.c_str(), nullptr, c_locale);
}

}  // namespace

std::string ascii_width(std::string_view s) {
  // Full-width forms are three bytes from 0xEF on; most texts hold none.
  if (s.find('\xEF') == std::string_view::npos) return std::string(s);
  std::string out;
  out.reserve(s.size());
  for (std::size_t pos = 0; pos < s.size();) {
    const Utf8Step step = utf8_step(s, pos);
    const std::size_t length = step.length > 0 ? step.length : 1;
    if (step.valid && step.code >= 0xFF01 && step.code <= 0xFF5E)
      out += static_cast<char>(step.code - 0xFF01 + 0x21);
    else
      out.append(s, pos, length);
    pos += length;
  }
  return out;
}

std::optional<double> read_double(std::string_view s) {
  const std::optional<std::string> ascii = ascii_number_text(s);
  if (!ascii) return std::nullopt;
  NumberScanner scan(*ascii);
  scan.take_sign();
  if (!scan.take_special_word()) {
    const bool whole_digits = scan.take_digits();
    if (scan.take('.')) {
      const bool fraction_digits = scan.take_digits();
      if (!whole_digits && !fraction_digits) return std::nullopt;
    } else if (!whole_digits) {
      return std::nullopt;
    }
    if (scan.take('e') || scan.take('E')) {
      scan.take_sign();
      if (!scan.take_digits()) return std::nullopt;
    }
  }
  if (!scan.at_end()) return std::nullopt;
  // strtod rounds correctly and gives inf or 0 out of range, as wanted.
  return c_locale_strtod(scan.normalised());
}

std::optional<long long> read_whole(std::string_view s) {
  const std::optional<std::string> ascii = ascii_number_text(s);
  if (!ascii) return std::nullopt;
  NumberScanner scan(*ascii);
  scan.take_sign();
  if (!scan.take_digits() || !scan.at_end()) return std::nullopt;
  const std::string& text = scan.normalised();
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

}  // namespace volmika
