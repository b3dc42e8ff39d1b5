#include "menufile/open_notices.h"

namespace volmika {

Notice combined_notice(const std::vector<Notice>& notices, std::size_t listed) {
  if (notices.size() == 1) return notices.front();
  std::string text = "献立ファイルの読み込みで" + std::to_string(notices.size()) + "件の問題がありました。\n";
  const std::size_t shown = notices.size() < listed ? notices.size() : listed;
  for (std::size_t i = 0; i < shown; ++i) text += "\n・" + notices[i].message;
  if (notices.size() > shown) text += "\n\nほか" + std::to_string(notices.size() - shown) + "件";
  return {"献立ファイル", text};
}

}  // namespace volmika
