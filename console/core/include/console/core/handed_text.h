// Texts handed over with a window message: the sender allocates the text, the receiver the
// message names frees it. Every sender and every receiver of such a text uses this one pair, so
// a text made on one side is always freed the matching way on the other, whatever thread or
// library made it.
//
// Which messages hand a text over is the receiver's contract (the main frame frees the texts of
// 2191, 2209, 2214 and of a 2170 marked as a copy). A text whose message was never delivered is
// still the sender's: PostHandedText frees it then, so the text is freed exactly once.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "platform/window.h"

// A new block of `size` bytes holding `text` and zeros after it; `size` 0 makes it just large
// enough. A text longer than the block is cut to size - 1 bytes, so the block always ends in a
// zero. Never null (an exhausted heap throws as `new` does).
char* NewHandedText(std::string_view text, std::size_t size = 0);

// Frees a text of NewHandedText; null does nothing.
void FreeHandedText(char* text) noexcept;

struct HandedTextDeleter {
    void operator()(char* text) const noexcept { FreeHandedText(text); }
};
// A handed-over text while one side holds it.
using HandedText = std::unique_ptr<char, HandedTextDeleter>;

// A message that may carry a text either lent or handed over (the main frame's 2170) marks a
// handed-over text with this value in its other parameter; a lent text carries 0 and stays its
// sender's.
constexpr WPARAM kHandedTextMark = 1;

// Which parameter of the message carries the text.
enum class HandedTextSlot { kWParam, kLParam };

// Posts `message` to `window` with `text` in `slot` and `other` in the other parameter. TRUE
// when the message was queued (the receiver frees the text from then on); FALSE when it was not
// (no such window, its thread gone), and the text has been freed here.
BOOL PostHandedText(HWND window, UINT message, char* text, HandedTextSlot slot, LONG_PTR other);
