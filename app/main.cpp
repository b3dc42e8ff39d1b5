#include "app/VolmikaApp.h"

wxIMPLEMENT_APP(VolmikaApp);
