// Progress of slow work in the main frame's status bar (message 2209: wParam a text handed over
// to the frame, lParam the progress: 1 start, 2, then percentages, 100 end). Every page that
// reports progress goes through here, so each text is made one way and bounded.
//
// A progress text is often a text of the table with one number in it ("Loading alerts of
// thread %d"). A translation is data: a pattern whose conversions are anything but one integer
// (a %s, two numbers, %n) is shown as it stands instead of being filled, and no text is longer
// than the frame's 256-byte progress buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window.h"

inline constexpr UINT kProgressMessage = 2209;
// The frame's progress buffer: a text keeps at most this many bytes less one.
inline constexpr std::size_t kProgressTextSize = 256;

// `pattern` with its one integer conversion (%d, %i, %u, %ld, %lu) filled with `value`; a
// pattern without a conversion as it is; any other pattern unfilled, as it stands ("%%" counts
// as text). Cut to kProgressTextSize - 1 bytes.
std::string FormatProgressText(std::string_view pattern, std::int64_t value);

// Hands `text` (cut to size) and `step` to `frame`. From the frame's own thread the message is
// sent, so the bar shows it before the caller goes on; from any other thread it is posted (a
// worker never waits on the user-interface thread, which may be waiting to join it). TRUE when
// the frame got or will get the message; FALSE when `frame` is no window, and the text was freed.
BOOL SendProgress(HWND frame, std::string_view text, LPARAM step);

// The same with FormatProgressText(pattern, value).
BOOL SendProgressFormatted(HWND frame, std::string_view pattern, std::int64_t value, LPARAM step);
