// Aliases (呼称) of the foods: the head word of every food name and the
// alternative names (別名) given in the notes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace volmika::dataset {

// The first blank-separated part of a food name (blanks: ASCII space and
// the ideographic space) that is not a classification label written as
// ＜…＞, （…） or ［…］. Empty when every part is a label.
//   "＜畜肉類＞　ぶた　［ソーセージ類］　ドライソーセージ" -> "ぶた"
std::string head_word(std::string_view food_name);

// The alternative names listed in a note after "別名：". The marker is
// "別名", optional blanks, then "：" (also written ":" or "；" in a few notes).
// The list runs to the first line break, "。", or closing bracket that closes
// a bracket opened before the marker ("（別名：大葉）"), and is split at "、"
// (also "，" and "､"). An item holding a colon ("試料： 精製油") starts another
// remark, so it and the rest are not names. Items are trimmed; empty ones are
// skipped; brackets inside a name are kept ("かんしょ（甘藷）"). Every marker
// in the note is read.
std::vector<std::string> note_aliases(std::string_view note);

struct AliasLine {
  std::string alias;
  std::vector<int> positions;  // catalogue positions (food index + 1), ascending, once each
};

struct DroppedAlias {
  std::string alias;
  std::string reason;
};

struct AliasTable {
  std::vector<AliasLine> lines;
  std::vector<DroppedAlias> dropped;
};

// The alias table of a catalogue: for each food in order, its head word
// and then its note's aliases, each in all its forms (alias_forms: "さけ"
// and "さけ（標準和名）"). Lines are in the order of each alias's first
// appearance. Aliases holding "," or "/" (the separators of the alias file)
// or a character that Shift_JIS cannot hold are left out and listed in
// `dropped`, once each.
AliasTable collect_aliases(const std::vector<std::string>& food_names, const std::vector<std::string>& notes);

}  // namespace volmika::dataset
