// The committed manual PDF must be made from the current source: a PDF whose
// text holds every heading of doc/manual.md, with every picture it shows.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string SOURCE = VOLMIKA_SOURCE_DIR;

std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The text without any white space, so that a heading broken over two lines
// of the PDF still matches.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f') out += c;
  return out;
}

// Lines that start with "#" followed by a space (outside fenced code), the
// marks stripped; the title of the front matter counts as a heading too.
std::vector<std::string> markdown_headings(const std::string& markdown) {
  std::vector<std::string> headings;
  std::istringstream in(markdown);
  std::string line;
  bool fenced = false;
  while (std::getline(in, line)) {
    if (line.rfind("```", 0) == 0) fenced = !fenced;
    if (fenced) continue;
    if (line.rfind("title:", 0) == 0) {
      headings.push_back(line.substr(6));
      continue;
    }
    size_t level = line.find_first_not_of('#');
    if (level == 0 || level == std::string::npos || line[level] != ' ') continue;
    headings.push_back(line.substr(level + 1));
  }
  return headings;
}

std::string pdf_text(const std::string& path) {
  const std::string command = "pdftotext -enc UTF-8 '" + path + "' - 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string text;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) text.append(buffer.data(), n);
  pclose(pipe);
  return text;
}

TEST(Manual, PdfHoldsEveryHeadingOfTheSource) {
  const std::string pdf_path = SOURCE + "/Resources/manual.pdf";
  ASSERT_EQ(file_text(pdf_path).substr(0, 5), "%PDF-") << pdf_path << " is not a PDF";

  const std::vector<std::string> headings = markdown_headings(file_text(SOURCE + "/doc/manual.md"));
  ASSERT_GE(headings.size(), 20u) << "doc/manual.md lost its headings";

  const std::string text = squeezed(pdf_text(pdf_path));
  ASSERT_FALSE(text.empty()) << "pdftotext read no text from " << pdf_path;
  for (const std::string& heading : headings)
    EXPECT_NE(text.find(squeezed(heading)), std::string::npos)
        << "heading \"" << heading << "\" is not in the PDF; remake it with scripts/make_manual.sh";
}

TEST(Manual, EveryPictureOfTheSourceExists) {
  const std::string markdown = file_text(SOURCE + "/doc/manual.md");
  size_t pictures = 0;
  for (size_t at = markdown.find("]("); at != std::string::npos; at = markdown.find("](", at + 2)) {
    const size_t end = markdown.find(')', at);
    const std::string target = markdown.substr(at + 2, end - at - 2);
    if (target.rfind("images/", 0) != 0) continue;
    ++pictures;
    EXPECT_TRUE(std::filesystem::is_regular_file(SOURCE + "/doc/" + target)) << "missing picture doc/" << target;
  }
  EXPECT_GT(pictures, 0u);
}

}  // namespace
