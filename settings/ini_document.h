// The settings file as an INI document: sections in file order, each with its
// keys in file order. Unknown sections and keys are kept so that a save writes
// them back; comments are not kept.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace volmika {

// A text that is not a valid INI document. what() is a message for the user,
// "N行目: reason".
class IniError : public std::runtime_error {
 public:
  IniError(int line, const std::string& reason);
  int line() const { return line_; }

 private:
  int line_;
};

class IniDocument {
 public:
  // Reads UTF-8 text (lines ending LF, CR LF or CR; a leading byte order mark
  // is skipped). Section names are matched with case, keys without (ASCII).
  // "=" or ":", whichever comes first, separates key and value; blanks around
  // keys, values and inside the brackets of a section header are dropped.
  // Lines starting "#" or ";" (after blanks) and blank lines are skipped.
  // Throws IniError for a line before the first section, a line of no known
  // kind, or a section or key given twice.
  static IniDocument parse(const std::string& text);

  // "[Name]" per section, then "key = value" per key with the key in lower
  // case, then an empty line; every line ends with LF.
  std::string to_text() const;

  std::optional<std::string> get(const std::string& section, const std::string& key) const;
  bool has_section(const std::string& section) const;

  // Replaces the value of an existing key in place, or appends the key at the
  // end of its section; a missing section is appended to the document.
  // Throws std::invalid_argument for a name or value that could not be read
  // back (line ends, a "]" in a section name, a separator in a key).
  void set(const std::string& section, const std::string& key, const std::string& value);

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;  // key, value
  };

  Section* find_section(const std::string& name);
  const Section* find_section(const std::string& name) const;

  std::vector<Section> sections_;
};

}  // namespace volmika
