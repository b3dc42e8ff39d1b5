#include "menufile/menu_limits.h"

#include <cmath>

#include "text/text.h"

namespace volmika {

bool weight_in_range(double grams) { return std::isfinite(grams) && grams >= 0.0 && grams <= max_weight_grams; }

std::size_t character_count(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

std::string too_many_cards_message() {
  return "献立カードが多すぎます。一つの献立に置ける献立カードは" + std::to_string(max_cards) + "枚までです。";
}

std::string too_many_rows_message(std::string_view card_name, std::size_t rows) {
  return "献立カード「" + shown_text(card_name) + "」は" + std::to_string(rows) + "行あります。一枚の献立カードに置ける行は" +
         std::to_string(max_rows_per_card) + "行までです。";
}

std::string name_too_long_message(std::size_t chars) {
  return "献立カードの名前が" + std::to_string(chars) + "文字あります。名前は" + std::to_string(max_card_name_chars) +
         "文字までです。";
}

std::string paste_too_large_message(std::size_t bytes) {
  return "貼り付ける文字列が" + std::to_string(bytes) + "バイトあります。一度に貼り付けられるのは" +
         std::to_string(max_paste_bytes) + "バイトまでです。";
}

}  // namespace volmika

namespace volmika {

std::string file_too_large_message(std::size_t bytes) {
  return "ファイルが" + std::to_string(bytes) + "バイトあります。献立ファイルは" + std::to_string(max_menu_file_bytes) +
         "バイトまでです。";
}

std::string out_of_memory_message() { return "メモリが足りないため、献立ファイルを読み込めません。"; }
std::string paste_out_of_memory_message() { return "メモリが足りないため、貼り付けられません。"; }

}  // namespace volmika
