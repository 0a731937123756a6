// The message box's lines, one cell below another from the layout's origin.
#include "winapi/core/message_box_paint.h"

#include "winapi/core/device_context.h"
#include "winapi/core/gdi_objects.h"

namespace core {

void PaintMessageBoxText(HDC hdc, const MessageBoxLayout& layout) {
  SetTextColors(hdc, RGB(0, 0, 0), FACE_COLOR);
  SetTextFace(hdc, *layout.face);
  POINT pen = layout.textOrigin;
  for (const std::string& line : layout.lines) {
    TextOutA(hdc, pen.x, pen.y, line.c_str(), static_cast<int>(line.size()));
    pen.y += layout.lineHeight;
  }
}

}  // namespace core
