// Dialogs opened from a window that stays on top belong to that window: their
// wx parent is it and GTK keeps them above it (transient for it), so none can
// open hidden behind it.
#include <dlfcn.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "app/MainFrame.h"
#include "editing/IndexDialog.h"
#include "editing/NameDialog.h"
#include "reports/CalcWindow.h"
#include "tests/gui/calc_window_harness.h"
#include "tests/gui/gui_harness.h"

namespace {

using guitest::process_pending;

// The GTK window `window` is transient for, or null. Looked up at run time:
// GTK is loaded with wx, its headers are not needed for this one call.
void* gtk_transient_for(const wxWindow* window) {
  using Getter = void* (*)(void*);
  static const auto get = reinterpret_cast<Getter>(::dlsym(RTLD_DEFAULT, "gtk_window_get_transient_for"));
  if (!get || !window->GetHandle()) return nullptr;
  return get(window->GetHandle());
}

// A modal dialog of type D that must belong to `owner`; answered with
// `answer` after `act` (if any) has filled it in.
template <class D>
class ExpectOwnedBy : public wxExpectModalBase<D, ExpectOwnedBy<D>> {
 public:
  ExpectOwnedBy(const wxWindow* owner, int answer, std::function<void(D*)> act = {})
      : owner_(owner), answer_(answer), act_(std::move(act)) {}

 protected:
  int OnInvoked(D* dialog) const override {
    EXPECT_EQ(dialog->GetParent(), owner_) << utf8(dialog->GetClassInfo()->GetClassName());
    // A message box makes its GTK window only once shown; the others have
    // theirs already, and GTK must keep it over the owner.
    if (dialog->GetHandle()) {
      EXPECT_EQ(gtk_transient_for(dialog), owner_->GetHandle()) << utf8(dialog->GetClassInfo()->GetClassName());
    }
    if (act_) act_(dialog);
    return answer_;
  }

 private:
  const wxWindow* owner_;
  int answer_;
  std::function<void(D*)> act_;
};

using OwnedMessage = ExpectOwnedBy<wxMessageDialog>;
using OwnedFileDialog = ExpectOwnedBy<wxFileDialog>;
using OwnedPrintDialog = ExpectOwnedBy<wxPrintDialogBase>;

class CalcDialogOwnerTest : public guitest::CalcExportFixture {
 protected:
  CalcWindow* open() {
    build_sample();
    return open_calc();
  }
  // A file dialog's answer: `file` in the test folder.
  std::function<void(wxFileDialog*)> choose(const std::string& file) const {
    const std::string chosen = path(file);
    return [chosen](wxFileDialog* dialog) { dialog->SetPath(wxString::FromUTF8(chosen)); };
  }
};

// Not maximised, the printer list would be hidden under the window;
// maximised, the whole dialog.
class PrintDialogOwnerTest : public CalcDialogOwnerTest, public testing::WithParamInterface<bool> {};

TEST_P(PrintDialogOwnerTest, PrintDialogAndItsMessagesBelongToTheCalculationWindow) {
  CalcWindow* calc = open();
  ASSERT_NE(calc, nullptr);
  if (GetParam()) calc->Maximize();
  process_pending();
  wxTEST_DIALOG(send(calc, 4), OwnedPrintDialog(calc, wxID_CANCEL), OwnedMessage(calc, wxID_OK));
  wxTEST_DIALOG(send(calc, 4), OwnedPrintDialog(calc, wxID_OK), OwnedMessage(calc, wxID_OK));
}

INSTANTIATE_TEST_SUITE_P(Window, PrintDialogOwnerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Maximised" : "Normal");
                         });

// Command 2 writes CSV, command 1 a workbook.
class ExportDialogOwnerTest : public CalcDialogOwnerTest, public testing::WithParamInterface<int> {};

TEST_P(ExportDialogOwnerTest, SaveDialogQuestionAndMessageBelongToTheCalculationWindow) {
  CalcWindow* calc = open();
  ASSERT_NE(calc, nullptr);
  const std::string name = GetParam() == 2 ? "day.csv" : "day.xlsx";
  std::ofstream(path(name)) << "before";
  // "day" names no file, "day" with the extension does: the replacement is
  // asked by the program itself, then the end is told.
  wxTEST_DIALOG(send(calc, GetParam()), OwnedFileDialog(calc, wxID_OK, choose("day")), OwnedMessage(calc, wxID_YES),
                OwnedMessage(calc, wxID_OK));
}

INSTANTIATE_TEST_SUITE_P(Format, ExportDialogOwnerTest, testing::Values(2, 1),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 2 ? "Csv" : "Workbook");
                         });

TEST_F(CalcDialogOwnerTest, PreviewFloatsOverTheCalculationWindow) {
  CalcWindow* calc = open();
  ASSERT_NE(calc, nullptr);
  send(calc, 5);
  process_pending();
  wxPreviewFrame* preview = nullptr;
  for (wxWindow* child : calc->GetChildren())
    if (auto* frame = dynamic_cast<wxPreviewFrame*>(child)) preview = frame;
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(preview->HasFlag(wxFRAME_FLOAT_ON_PARENT));
  EXPECT_EQ(gtk_transient_for(preview), calc->GetHandle());
}

TEST_F(CalcDialogOwnerTest, TooLargeMarginsAreToldOverTheCalculationWindow) {
  build_sample();
  frame->workspace().print.margins = {{150, 10}, {150, 10}};
  CalcWindow* calc = open_calc();
  ASSERT_NE(calc, nullptr);
  wxTEST_DIALOG(send(calc, 4), OwnedMessage(calc, wxID_OK));
  wxTEST_DIALOG(send(calc, 5), OwnedMessage(calc, wxID_OK));
}

// The food lists stay on top too: their complaint belongs to the list.
class SelectionListOwnerTest : public guitest::GuiTest {};

TEST_F(SelectionListOwnerTest, NothingChosenIsToldOverTheList) {
  MainFrame* frame = open_main();
  guitest::command(frame, Command::food_select);
  process_pending();
  IndexDialog* groups = frame->index_list();
  ASSERT_NE(groups, nullptr);
  wxCommandEvent click(wxEVT_BUTTON, groups->select_button->GetId());
  click.SetEventObject(groups->select_button);
  wxTEST_DIALOG(groups->select_button->ProcessWindowEvent(click), OwnedMessage(groups, wxID_OK));

  groups->listbox->SetSelection(0);
  groups->select_button->ProcessWindowEvent(click);
  process_pending();
  NameDialog* names = frame->name_list();
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(gtk_transient_for(names), groups->GetHandle());
  names->listbox->SetSelection(wxNOT_FOUND);
  wxCommandEvent choose(wxEVT_BUTTON, names->select_button->GetId());
  choose.SetEventObject(names->select_button);
  wxTEST_DIALOG(names->select_button->ProcessWindowEvent(choose), OwnedMessage(names, wxID_OK));
}

}  // namespace
