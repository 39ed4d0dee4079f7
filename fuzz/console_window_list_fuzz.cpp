// Feeds arbitrary text to both readers of a view's stored pane order. The first byte picks the
// form and the slots' starting values; the rest is the stored text. Whatever is read, the order
// kept is a permutation of the 25 panes, and writing it and reading it back gives it again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "console/core/window_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool myView = (data[0] & 1) != 0;
    WindowSlots slots = IdentityWindowSlots();
    if ((data[0] & 2) != 0) slots.fill(data[0] >> 2);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (myView)
        ParseMyViewWindowList(text, slots);
    else
        ParseHandtailorWindowList(text, slots);
    KeepPaneOrder(slots);
    if (!IsPaneOrder(slots)) std::abort();

    WindowSlots back{};
    if (myView)
        ParseMyViewWindowList(FormatWindowList(slots), back);
    else
        ParseHandtailorWindowList(FormatHandtailorWindowList(slots), back);
    if (back != slots) std::abort();
    return 0;
}
