// The food group list: the 18 food groups; choosing one shows its foods in
// the food name list. Modeless, on top of the main window; it destroys itself
// when closed.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/SelectionList.h"
#include "fooddata/catalogue.h"

class IndexDialog : public SelectionList {
 public:
  // Entry k is the name of group index k.
  static const std::array<const char*, volmika::GROUP_COUNT>& INDEX_NAME;

  explicit IndexDialog(MainFrame* parent);

  MainFrame* parent;
  int selected_id = -1;
  std::vector<std::string> foods;

 protected:
  // Shows the selected group's foods in the food name list.
  void choose() override;
  // The food name list goes too; both geometries are kept in one settings write.
  void close_list() override;
};
