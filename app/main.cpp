#include "app/VolmikaApp.h"

wxIMPLEMENT_APP_NO_MAIN(VolmikaApp);

int main(int argc, char** argv) {
  // File names are bytes on this system: keep them as given, before wx
  // converts the arguments through the locale (which garbles them under C).
  VolmikaApp::arguments.assign(argv, argv + argc);
  return wxEntry(argc, argv);
}
