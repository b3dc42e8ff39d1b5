#include "platform/PreeditWatch.h"

// GtkEntry's "preedit-changed" signal through GObject's C interface, which
// wxGTK links; declared here because the build has no GTK headers.
extern "C" {
using GCallback = void (*)();
using GClosureNotify = void (*)(void* data, void* closure);
unsigned long g_signal_connect_data(void* instance, const char* detailed_signal, GCallback handler, void* data,
                                    GClosureNotify destroy_data, int connect_flags);
void g_signal_emit_by_name(void* instance, const char* detailed_signal, ...);
}

namespace {

using Handler = std::function<void(const std::string&)>;

void on_preedit_changed(void* /*entry*/, const char* preedit, void* data) {
  (*static_cast<Handler*>(data))(preedit ? preedit : "");
}

void handler_free(void* data, void* /*closure*/) { delete static_cast<Handler*>(data); }

}  // namespace

void watch_preedit(wxTextCtrl* field, std::function<void(const std::string& preedit)> changed) {
  // A one-line field's widget is its GtkEntry; the handler goes with it.
  g_signal_connect_data(field->GetHandle(), "preedit-changed", reinterpret_cast<GCallback>(&on_preedit_changed),
                        new Handler(std::move(changed)), &handler_free, 0);
}

void emit_preedit(wxTextCtrl* field, const std::string& preedit) {
  g_signal_emit_by_name(field->GetHandle(), "preedit-changed", preedit.c_str());
}
