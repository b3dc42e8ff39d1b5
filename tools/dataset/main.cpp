// volmika_dataset <csv> <outdir>: converts the public food composition table
// (UTF-8 CSV) into the application's data set files.
#include <exception>
#include <iostream>

#include "platform/file_io.h"
#include "tools/dataset/data_set_builder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: volmika_dataset <table.csv> <output folder>\n";
    return 2;
  }
  const std::string csv_path = argv[1];
  const std::string folder = argv[2];
  auto csv = volmika::read_file(csv_path);
  if (!csv) {
    std::cerr << "volmika_dataset: " << csv_path << ": cannot be read\n";
    return 1;
  }
  try {
    volmika::dataset::Conversion result = volmika::dataset::convert_table(*csv);
    for (const std::string& note : result.notes) std::cerr << "note: " << note << '\n';
    volmika::dataset::write_data_set(result.files, folder);
    std::cout << result.food_count << " foods, " << result.component_count << " components, " << result.alias_count
              << " aliases written to " << folder << '\n';
  } catch (const std::exception& e) {
    std::cerr << "volmika_dataset: " << csv_path << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
