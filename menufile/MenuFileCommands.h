// The menu file commands of the main window: New and Close (empty cards),
// Open, Save and Save As, and the window title naming the menu file.
#pragma once

#include <string>

class MenuCards;
class NoteBook;
class wxTopLevelWindow;
namespace volmika {
class Workspace;
}

class MenuFileCommands {
 public:
  // The window title is this prefix and the menu file's name.
  static constexpr const char* TITLE_PREFIX = "VOLMIKA Ver.1.0 -- ";

  // The window title for the menu file `path`, or for a menu without a file.
  static std::string title_for(const std::string& path);

  // `window` gets the title.
  MenuFileCommands(wxTopLevelWindow& window, volmika::Workspace& workspace, MenuCards& cards, NoteBook& notebook);

  // The discard prompt of New, Open and Close; false when the user keeps the work.
  bool discard_confirmed();
  // `count` empty cards, card 0 selected, nothing unsaved, and no menu file:
  // the next Save asks for a name instead of replacing the file that was open.
  void cards_renew(int count);
  // The open dialog, then open() on the chosen file.
  void open_chosen();
  // Returns false (changing nothing) when the file cannot be read.
  bool open(const std::string& path);
  // Asks for a name when `ask_name` or the menu has none; returns false when
  // nothing was written.
  bool save(bool ask_name);

 private:
  // 上書き (wxID_YES), 名前を付けて保存 (wxID_NO) or キャンセル for a menu file
  // changed on disk since it was opened or saved.
  int changed_on_disk_answer(const std::string& path);
  void title_set(const std::string& path);

  wxTopLevelWindow& window_;
  volmika::Workspace& workspace_;
  MenuCards& cards_;
  NoteBook& notebook_;
};
