/*
 * Hands progress texts to a frame window, cut to a fixed size and optionally filled with one
 * integer. A call from the window's own thread sends the text directly; from another thread it is
 * posted, so the caller does not wait for the window.
 */
#include "console/common/progress_sender.h"

#include "console/core/handed_text.h"
#include "console/core/text_format.h"
#include "platform/threads.h"

namespace {

// The length of the integer conversion at `at` (just after its '%'), 0 when it is none.
std::size_t IntegerConversionLength(std::string_view pattern, std::size_t at) {
    // Widths and other lengths match nothing here, so "%5d" and "%lld" give 0.
    const std::string_view rest = pattern.substr(at);
    for (std::string_view conversion : {"d", "i", "u", "ld", "lu"})
        if (rest.substr(0, conversion.size()) == conversion) return conversion.size();
    return 0;
}

// Whether `pattern` holds nothing printf would read but at most one integer.
bool FillableWithOneInteger(std::string_view pattern) {
    // "%d of 100%%" passes, while "%d/%d", "%s" and a lone "%" at the end do not.
    int integers = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            ++i;
            continue;
        }
        const std::size_t length = IntegerConversionLength(pattern, i + 1);
        if (length == 0 || ++integers > 1) return false;
        // This lands on the conversion's last character; the loop's own step moves past it.
        i += length;
    }
    return true;
}

}  // namespace

std::string FormatProgressText(std::string_view pattern, std::int64_t value) {
    // A pattern that does not qualify is shown unchanged, without the value.
    std::string text =
        FillableWithOneInteger(pattern) ? FormatText(pattern, {value}) : std::string(pattern);
    // One place is left for the terminating null.
    if (text.size() > kProgressTextSize - 1) text.resize(kProgressTextSize - 1);
    return text;
}

BOOL SendProgress(HWND frame, std::string_view text, LPARAM step) {
    if (!::IsWindow(frame)) return FALSE;
    char* handed = NewHandedText(text.substr(0, kProgressTextSize - 1), kProgressTextSize);
    if (::GetWindowThreadProcessId(frame, nullptr) != ::GetCurrentThreadId())
        return PostHandedText(frame, kProgressMessage, handed, HandedTextSlot::kWParam, step);
    ::SendMessage(frame, kProgressMessage, reinterpret_cast<WPARAM>(handed), step);
    return TRUE;
}

BOOL SendProgressFormatted(HWND frame, std::string_view pattern, std::int64_t value, LPARAM step) {
    return SendProgress(frame, FormatProgressText(pattern, value), step);
}
