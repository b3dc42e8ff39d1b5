// The Japanese Gothic face of the reports (workbook and printout): Noto Sans
// CJK JP, from Debian's fonts-noto-cjk.
#pragma once

namespace volmika {

constexpr const char* REPORT_FONT_FACE = "Noto Sans CJK JP";

}  // namespace volmika
