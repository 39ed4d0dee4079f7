// The toolkit's private messages between a parent and its skinned children. Their numbers come
// from RegisterWindowMessage: fixed numbers in the WM_USER range would collide with messages
// that pages and dialogs already use for their own purposes (a command id, an alert).
#pragma once

#include "platform/win_types.h"

namespace skin {

// wParam = device context, lParam = the child's window handle: the parent paints its background
// under the child into the context at the child's origin and answers non-zero.
UINT DsmPaintBackground();
// Sent by a parent to each visible child after its background changed; a child that repaints
// itself answers 1, any other answer makes the parent invalidate it.
UINT DsmBackgroundChanged();

}  // namespace skin

// The names the toolkit's code uses; each reads the registered number.
#define DSM_PAINTBACKGROUND (::skin::DsmPaintBackground())
#define DSM_BACKGROUNDCHANGED (::skin::DsmBackgroundChanged())
