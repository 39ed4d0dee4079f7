/*
 * Decides from its arguments what the skinned status bar shows: text is trimmed in a
 * measure-and-cut loop, icon squares come from arithmetic on the client rectangle, and the label
 * cycle walks the map afresh on each call. ProgressOwners alone keeps state between calls, a list
 * of task names whose last entry may report.
 */
#include "skin/bars/ds_status_bar_parts.h"

#include <cstring>
#include <vector>

#include "platform/codepage.h"

namespace skin::bars {

namespace {

// The text without its last `count` characters of the process code page.
std::string DropLastCharacters(const std::string& text, int count) {
    // Character starts are gathered from the front, because in a double-byte code page a trail
    // byte can look like a lead byte when walking backwards.
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < text.size();
         pos += static_cast<std::size_t>(tarvex::ansi_char_length(text, pos)))
        starts.push_back(pos);
    if (static_cast<int>(starts.size()) <= count) return std::string();
    return text.substr(0, starts[starts.size() - static_cast<std::size_t>(count)]);
}

}  // namespace

std::string ShortenStatusText(std::string text, int maxWidth,
                              const std::function<int(const std::string&)>& width) {
    while (!text.empty() && width(text) > maxWidth) {
        // With single-byte text, 30 characters become 23, then 16, then 9, then "...", where the
        // length test ends the loop.
        std::string shorter = DropLastCharacters(text, 10) + "...";
        if (shorter.size() >= text.size()) break;
        text = std::move(shorter);
    }
    return text;
}

CRect GetPaneRect(const RECT& client, int index) {
    if (client.left == 0 && client.top == 0 && client.right == 0 && client.bottom == 0)
        return CRect();
    const int left = client.right - 70 - 50 * index;
    // For a client from 0 to 24 this gives 0 + 12 - 10 = 2.
    const int top = client.top + (client.top + client.bottom) / 2 - (2 * client.top + 20) / 2;
    return CRect(left, top, left + 20, top + 20);
}

ProgressOwners::Verdict ProgressOwners::Report(const char* key, int percent) {
    const CString name = key != nullptr ? key : "";
    const INT_PTR count = m_keys.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        if (m_keys[i] != name) continue;
        if (i != count - 1) return Verdict::kIgnored;
        if (percent != 100) return Verdict::kAccepted;
        m_keys.RemoveAll();
        return Verdict::kFinished;
    }
    if (percent != 1) return Verdict::kIgnored;
    m_keys.Add(name);
    return Verdict::kAccepted;
}

bool NextLabelKey(const CMapStringToString* map, const CString& current, CString* next) {
    if (map == nullptr || map->IsEmpty()) return false;
    POSITION pos = map->GetStartPosition();
    CString key, value, first;
    bool takeNext = false, haveFirst = false;
    while (pos != nullptr) {
        map->GetNextAssoc(pos, key, value);
        // Kept for wrapping, when `current` is the last key or absent.
        if (!haveFirst) first = key, haveFirst = true;
        if (takeNext) {
            *next = key;
            return true;
        }
        if (key == current) takeNext = true;
    }
    *next = first;
    return true;
}

}  // namespace skin::bars
