#include <gtest/gtest.h>

#include "editing/list_moves.h"

namespace volmika {
namespace {

struct MoveCase {
  const char* name;
  int selected;
  int count;
  ListMove move;
  int page;
  int expected;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ListMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ListMoves, GiveTheRowSelectedAfterTheKey) {
  const MoveCase& c = GetParam();
  EXPECT_EQ(moved_selection(c.selected, c.count, c.move, c.page), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ListMoves,
    ::testing::Values(MoveCase{"DownOneRow", 3, 10, ListMove::down, 5, 4},
                      MoveCase{"DownStaysOnTheLastRow", 9, 10, ListMove::down, 5, 9},
                      MoveCase{"UpOneRow", 3, 10, ListMove::up, 5, 2},
                      MoveCase{"UpStaysOnTheFirstRow", 0, 10, ListMove::up, 5, 0},
                      MoveCase{"PageDownKeepsOneRowOfTheLastPage", 0, 100, ListMove::page_down, 10, 9},
                      MoveCase{"PageDownStopsAtTheEnd", 95, 100, ListMove::page_down, 10, 99},
                      MoveCase{"PageUpStopsAtTheTop", 4, 100, ListMove::page_up, 10, 0},
                      MoveCase{"PageUpOnePage", 50, 100, ListMove::page_up, 10, 41},
                      MoveCase{"APageOfOneRowStillMoves", 5, 10, ListMove::page_down, 1, 6},
                      MoveCase{"APageOfNoRowStillMoves", 5, 10, ListMove::page_up, 0, 4},
                      MoveCase{"Home", 7, 10, ListMove::home, 5, 0},
                      MoveCase{"End", 2, 10, ListMove::end, 5, 9},
                      MoveCase{"DownFromNoSelectionTakesTheFirst", -1, 10, ListMove::down, 5, 0},
                      MoveCase{"PageDownFromNoSelectionTakesTheFirst", -1, 10, ListMove::page_down, 5, 0},
                      MoveCase{"UpFromNoSelectionTakesTheLast", -1, 10, ListMove::up, 5, 9},
                      MoveCase{"EndFromNoSelection", -1, 10, ListMove::end, 5, 9},
                      MoveCase{"ASelectionBeyondAShrunkListStartsAfresh", 12, 10, ListMove::down, 5, 0},
                      MoveCase{"EmptyListSelectsNothing", -1, 0, ListMove::down, 5, -1},
                      MoveCase{"EmptyListEndSelectsNothing", 3, 0, ListMove::end, 5, -1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace volmika
