// The owner-draw records and codes (WM_DRAWITEM, WM_MEASUREITEM) shared by the buttons, statics,
// list boxes and combo boxes. They live in the window system, beside the menus that use them too.
#pragma once

#include "platform/owner_draw_records.h"
