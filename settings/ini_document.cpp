#include "settings/ini_document.h"

#include <map>
#include <string_view>

#include "text/text.h"

namespace volmika {

namespace {

char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string lower_key(const std::string& key) {
  std::string out = key;
  for (char& c : out) c = ascii_lower(c);
  return out;
}

bool same_key(const std::string& a, const std::string& b) { return lower_key(a) == lower_key(b); }

bool has_line_end(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

IniError::IniError(int line, const std::string& reason)
    : std::runtime_error(std::to_string(line) + "行目: " + reason), line_(line) {}

IniDocument IniDocument::parse(const std::string& text) {
  std::string_view body = text;
  if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    body.remove_prefix(kByteOrderMark.size());
  }

  IniDocument doc;
  std::map<std::string, int> section_lines;  // name -> line of its header
  std::map<std::string, int> key_lines;      // lower-case key -> line, current section
  int number = 0;
  for (const std::string& line : split_lines(body)) {
    ++number;
    const std::string t = trim_ws(line);
    if (t.empty() || t[0] == '#' || t[0] == ';') continue;

    if (t[0] == '[') {
      if (t.back() != ']') {
        throw IniError(number, "セクション見出し「" + shown_text(t) + "」に閉じる「]」がありません。");
      }
      std::string name = trim_ws(std::string_view(t).substr(1, t.size() - 2));
      if (name.empty()) throw IniError(number, "セクション見出しに名前がありません。");
      auto [it, added] = section_lines.emplace(name, number);
      if (!added) {
        throw IniError(number, "セクション [" + shown_text(name) + "] が2回あります（最初は" +
                                   std::to_string(it->second) + "行目）。");
      }
      doc.sections_.push_back(Section{name, {}});
      key_lines.clear();
      continue;
    }

    const auto sep = t.find_first_of("=:");
    if (sep == std::string::npos) {
      throw IniError(
          number, "「" + shown_text(t) + "」はセクション見出しでも、コメントでも、「キー = 値」の行でもありません。");
    }
    if (doc.sections_.empty()) {
      throw IniError(number, "キーの行「" + shown_text(t) + "」が最初のセクション見出しより前にあります。");
    }
    std::string key = trim_ws(std::string_view(t).substr(0, sep));
    if (key.empty()) throw IniError(number, "「" + shown_text(t) + "」にキーがありません。");
    Section& section = doc.sections_.back();
    auto [it, added] = key_lines.emplace(lower_key(key), number);
    if (!added) {
      throw IniError(number, "セクション [" + shown_text(section.name) + "] にキー「" + shown_text(key) +
                                 "」が2回あります（最初は" + std::to_string(it->second) + "行目）。");
    }
    section.entries.emplace_back(std::move(key), trim_ws(std::string_view(t).substr(sep + 1)));
  }
  return doc;
}

std::string IniDocument::to_text() const {
  std::string out;
  for (const Section& section : sections_) {
    out += "[" + section.name + "]\n";
    for (const auto& [key, value] : section.entries) {
      out += lower_key(key) + " = " + value + "\n";
    }
    out += "\n";
  }
  return out;
}

IniDocument::Section* IniDocument::find_section(const std::string& name) {
  for (Section& section : sections_) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

const IniDocument::Section* IniDocument::find_section(const std::string& name) const {
  return const_cast<IniDocument*>(this)->find_section(name);
}

std::optional<std::string> IniDocument::get(const std::string& section, const std::string& key) const {
  const Section* s = find_section(section);
  if (!s) return std::nullopt;
  for (const auto& [k, v] : s->entries) {
    if (same_key(k, key)) return v;
  }
  return std::nullopt;
}

bool IniDocument::has_section(const std::string& section) const { return find_section(section) != nullptr; }

void IniDocument::set(const std::string& section, const std::string& key, const std::string& value) {
  // Only names and values that parse() would give back unchanged are taken.
  if (section.empty() || has_line_end(section) || trim_ws(section) != section) {
    throw std::invalid_argument("unusable section name \"" + section + "\"");
  }
  if (key.empty() || has_line_end(key) || trim_ws(key) != key || key.find_first_of("=:") != std::string::npos ||
      key[0] == '#' || key[0] == ';' || key[0] == '[') {
    throw std::invalid_argument("unusable key \"" + key + "\"");
  }
  if (has_line_end(value)) {
    throw std::invalid_argument("value for \"" + key + "\" holds a line end");
  }

  Section* s = find_section(section);
  if (!s) {
    sections_.push_back(Section{section, {}});
    s = &sections_.back();
  }
  for (auto& entry : s->entries) {
    if (same_key(entry.first, key)) {
      entry.second = value;
      return;
    }
  }
  s->entries.emplace_back(key, value);
}

}  // namespace volmika
