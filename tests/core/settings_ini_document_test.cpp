#include <gtest/gtest.h>

#include <string>

#include "settings/ini_document.h"

namespace volmika {
namespace {

// Parses `text` expecting an IniError and returns its line number, which the
// message must open with.
int error_line(const std::string& text) {
  try {
    IniDocument::parse(text);
  } catch (const IniError& e) {
    EXPECT_EQ(std::string(e.what()).rfind(std::to_string(e.line()) + "行目: ", 0), 0u) << e.what();
    return e.line();
  }
  ADD_FAILURE() << "no IniError for:\n" << text;
  return 0;
}

TEST(IniDocument, ReadsKeysWithoutCaseAndWritesThemLowerCase) {
  IniDocument doc = IniDocument::parse("[MainFrm]\nPosition = (-1200, 80)\nSIZE=(800, 600)\n");
  EXPECT_EQ(doc.get("MainFrm", "position"), "(-1200, 80)");
  EXPECT_EQ(doc.get("MainFrm", "Size"), "(800, 600)");
  // Section names keep their case.
  EXPECT_FALSE(doc.get("mainfrm", "position").has_value());
  EXPECT_FALSE(doc.has_section("mainfrm"));
  EXPECT_TRUE(doc.has_section("MainFrm"));

  doc.set("MainFrm", "POSITION", "(10, 20)");
  EXPECT_EQ(doc.to_text(), "[MainFrm]\nposition = (10, 20)\nsize = (800, 600)\n\n");
}

TEST(IniDocument, StripsBlanksAndAcceptsColonAndAnyLineEnd) {
  IniDocument doc = IniDocument::parse(
      "\xEF\xBB\xBF  [ A ]  \r\n"
      "\tone :  x = y \r\n"  // ":" comes first, so "=" belongs to the value
      "two= a:b\r"           // "=" comes first
      "three =\n"            // empty value
      "  # comment = no\n"
      "; another\n"
      "\n"
      "   \n");
  EXPECT_EQ(doc.get("A", "one"), "x = y");
  EXPECT_EQ(doc.get("A", "two"), "a:b");
  EXPECT_EQ(doc.get("A", "three"), "");
  EXPECT_FALSE(doc.get("A", "# comment").has_value());
  EXPECT_EQ(doc.to_text(), "[A]\none = x = y\ntwo = a:b\nthree = \n\n");
}

TEST(IniDocument, KeepsUnknownSectionsAndKeysInOrderAndDropsComments) {
  const std::string text =
      "# written by hand\n"
      "[Zeta]\n"
      "b = 2\n"
      "a = 1\n"
      "; unused\n"
      "[MainFrm]\n"
      "extra = kept\n"
      "position = (1, 2)\n"
      "[Alpha]\n";
  IniDocument doc = IniDocument::parse(text);
  doc.set("MainFrm", "position", "(3, 4)");
  EXPECT_EQ(doc.to_text(),
            "[Zeta]\nb = 2\na = 1\n\n"
            "[MainFrm]\nextra = kept\nposition = (3, 4)\n\n"
            "[Alpha]\n\n");
  // What it writes reads back as the same document.
  EXPECT_EQ(IniDocument::parse(doc.to_text()).to_text(), doc.to_text());
}

TEST(IniDocument, SetAppendsMissingKeysAndSections) {
  IniDocument doc = IniDocument::parse("[FoodFrm]\nposition = (750, 50)\n[ResultFrm]\n");
  doc.set("FoodFrm", "size", "(255, 500)");
  doc.set("PrintPageSet", "paper", "3");
  doc.set("PrintPageSet", "landscape", "False");
  EXPECT_EQ(doc.to_text(),
            "[FoodFrm]\nposition = (750, 50)\nsize = (255, 500)\n\n"
            "[ResultFrm]\n\n"
            "[PrintPageSet]\npaper = 3\nlandscape = False\n\n");
}

TEST(IniDocument, EmptyTextIsAnEmptyDocument) {
  IniDocument doc = IniDocument::parse("");
  EXPECT_FALSE(doc.has_section("MainFrm"));
  EXPECT_EQ(doc.to_text(), "");
}

TEST(IniDocument, RejectsMalformedTextNamingTheLine) {
  struct Case {
    const char* what;
    std::string text;
    int line;
  };
  const Case cases[] = {
      {"key before the first section", "\n# c\nkey = 1\n[A]\n", 3},
      {"section given twice", "[A]\nx = 1\n[B]\n[A]\n", 4},
      {"key given twice in other case", "[A]\r\nsize = 1\r\nother = 2\r\nSize = 3\r\n", 4},
      {"line without separator", "[A]\nx = 1\njust words\n", 3},
      {"header without closing bracket", "[A]\n[B\n", 2},
      {"header without name", "[A]\n[ ]\n", 2},
      {"key missing", "[A]\n= 1\n", 2},
      {"CR line ends count", "[A]\rx = 1\rx = 2\r", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(error_line(c.text), c.line);
  }
}

TEST(IniDocument, NameGivenTwiceNamesItsFirstLine) {
  struct Case {
    std::string text;
    std::string name;   // the section or key given twice
    std::string first;  // where it was first given
  };
  const Case cases[] = {
      {"[A]\nx = 1\n[B]\n[A]\n", "[A]", "最初は1行目"},
      {"[A]\nsize = 1\nother = 2\nSize = 3\n", "Size", "最初は2行目"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      IniDocument::parse(c.text);
      ADD_FAILURE() << "no IniError";
    } catch (const IniError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.name), std::string::npos) << message;
      EXPECT_NE(message.find(c.first), std::string::npos) << message;
    }
  }
}

TEST(IniDocument, SameKeyInTwoSectionsAndSectionsDifferingInCaseAreFine) {
  IniDocument doc = IniDocument::parse("[A]\nx = 1\n[a]\nx = 2\n");
  EXPECT_EQ(doc.get("A", "x"), "1");
  EXPECT_EQ(doc.get("a", "X"), "2");
}

TEST(IniDocument, SetRefusesWhatCouldNotBeReadBack) {
  IniDocument doc;
  EXPECT_THROW(doc.set("A", "k=ey", "v"), std::invalid_argument);
  EXPECT_THROW(doc.set("A", "", "v"), std::invalid_argument);
  EXPECT_THROW(doc.set("A", "key", "two\nlines"), std::invalid_argument);
  EXPECT_THROW(doc.set("A\n", "key", "v"), std::invalid_argument);
  EXPECT_EQ(doc.to_text(), "");
}

}  // namespace
}  // namespace volmika
