#include "workspace/workspace.h"

#include <stdexcept>
#include <utility>

namespace volmika {

Workspace::Workspace(std::string application_dir_in, std::string settings_path_in)
    : application_dir(std::move(application_dir_in)),
      settings_path(std::move(settings_path_in)),
      settings(settings_path, application_dir),
      catalogue(load_catalogue(application_dir)),
      food_numbers(catalogue.foodid),
      intake_standards(load_intake_standards(application_dir)),
      displayed_components(settings.mF_flag),
      print{settings.p_paper, settings.p_landscape, settings.p_margins} {
  for (int k : displayed_components) {
    if (k < 0 || static_cast<size_t>(k) >= catalogue.comp_info.size())
      throw std::runtime_error(settings_path + ": 表示成分 " + std::to_string(k) + " は成分表にありません。");
  }
}

std::string Workspace::record_file() const { return record_file_path(application_dir); }

void Workspace::print_settings_to_store() {
  settings.p_paper = print.paper;
  settings.p_landscape = print.landscape;
  settings.p_margins = print.margins;
}

void Workspace::displayed_components_to_store() { settings.mF_flag = displayed_components; }

}  // namespace volmika
