// The size of a text as the skinned trees draw it (their font, "FONT_COMMOM"): at most its first
// `limit` bytes, never half of a multibyte character. Used to size the state pop-ups to their
// longest item. A text that cannot be measured is 0 x 0.
#pragma once

#include <cstddef>

#include "platform/win_types.h"

SIZE TreeTextExtent(const char* text, std::size_t limit);
