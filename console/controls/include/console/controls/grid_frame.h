// What the two owner-drawn grids (HqGridCtrl, HqVMwareGridCtrl) share around their content: the
// content width their widest text asks for, the white corner between two visible bars, and the
// one-pixel border they draw in place of the system's.
#pragma once

#include <string>

#include "platform/win_types.h"

class CDSBufferDC;
class CGridScrollBars;

namespace grid_frame {

// 0 without a widest text, else its width measured on the window's own context as it comes (no
// font selected) plus 360.
int ContentWidth(HWND window, const std::string& widestText);
// The 17 x 17 square at the bottom right filled white when both bars show.
void FillCorner(CDSBufferDC& buffer, const CGridScrollBars& bars, int width, int height);
// WM_NCPAINT: a window with WS_BORDER gets a one-pixel RGB(123, 158, 189) frame along its outer
// edge; any other window nothing.
void PaintBorder(HWND window);

}  // namespace grid_frame
