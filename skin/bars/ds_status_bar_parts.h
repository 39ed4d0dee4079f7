// The rules of the skinned status bar that need no window: fitting the status text, the places
// of the icon panes, which task may move the progress pane, and the label's cycling through its
// map. CDSStatusBar applies them.
#pragma once

#include <functional>
#include <string>

#include "platform/collections.h"
#include "platform/geometry.h"

namespace skin::bars {

// Shortens `text` while `width(text)` exceeds `maxWidth`: each step drops the last 10 whole
// characters of the process code page and appends "...". Stops as soon as a step no longer
// makes the text shorter ("..." alone wider than the pane stays "...").
std::string ShortenStatusText(std::string text, int maxWidth,
                              const std::function<int(const std::string&)>& width);

// Icon pane `index` of a bar with `client`: a 20 x 20 square whose left side lies 70 + 50 x index
// pixels left of the client's right side, centred in height. An empty rectangle for an all-zero
// client rectangle.
CRect GetPaneRect(const RECT& client, int index);

// The tasks reporting progress, oldest first. A new task takes the pane by starting at 1; only
// the last one moves it, and its 100 ends the pane and forgets every task.
class ProgressOwners {
public:
    enum class Verdict { kIgnored, kAccepted, kFinished };
    Verdict Report(const char* key, int percent);
    int Count() const { return static_cast<int>(m_keys.GetSize()); }
    CString At(int index) const { return m_keys[index]; }
    void RemoveAll() { m_keys.RemoveAll(); }

private:
    CStringArray m_keys;
};

// The label after `current` in the map's iteration order, wrapping to the first (also when
// `current` is no key of the map). False, and `next` unchanged, for a null or empty map.
bool NextLabelKey(const CMapStringToString* map, const CString& current, CString* next);

}  // namespace skin::bars
