/*
 * Converts between stored text and lists, where each item is followed by its own terminator: ';'
 * for keys, ',' for rights.
 */
#include "console/core/right_lists.h"

// Stops at the first empty item and drops an unterminated tail: "a;b;;c;" gives a and b, "a;b"
// gives only a.
KeyList SplitKeyList(std::string_view text) {
    KeyList items;
    for (;;) {
        const std::size_t end = text.find(';');
        if (end == std::string_view::npos || end == 0) break;
        items.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return items;
}

// Unlike SplitKeyList, empty items are kept: "x,,y," gives x, an empty right and y.
std::vector<std::string> SplitRightList(std::string_view text) {
    std::vector<std::string> rights;
    for (;;) {
        const std::size_t end = text.find(',');
        if (end == std::string_view::npos) break;
        rights.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return rights;
}

namespace {

// The last item gets a terminator too; without it the split functions would lose that item.
std::string Join(const std::vector<std::string>& items, char terminator) {
    std::size_t size = 0;
    for (const std::string& item : items) size += item.size() + 1;
    std::string text;
    text.reserve(size);
    for (const std::string& item : items) {
        text += item;
        text += terminator;
    }
    return text;
}

}  // namespace

std::string JoinKeyList(const std::vector<std::string>& items) { return Join(items, ';'); }
std::string JoinRightList(const std::vector<std::string>& rights) { return Join(rights, ','); }

bool RemoveFirstOccurrence(std::string& text, std::string_view what) {
    if (what.empty()) return false;
    const std::size_t at = text.find(what);
    if (at == std::string::npos) return false;
    text.erase(at, what.size());
    return true;
}

// Drops the key and the groups below it: with key 1.2, "1.2;1.2.5;1.20;" becomes "1.20;". The dot
// test is what spares 1.20. An empty key drops nothing.
std::string StripGroupFromRelation(std::string_view relation, std::string_view key) {
    std::string kept;
    kept.reserve(relation.size());
    for (;;) {
        const std::size_t end = relation.find(';');
        if (end == std::string_view::npos) break;
        const std::string_view item = relation.substr(0, end);
        const bool named =
            item == key || (item.size() > key.size() && item.substr(0, key.size()) == key &&
                            item[key.size()] == '.');
        if (!named || key.empty()) {
            kept += item;
            kept += ';';
        }
        relation.remove_prefix(end + 1);
    }
    // An unterminated tail is kept as it is.
    kept += relation;
    return kept;
}

// The lists are moved, not copied: source is empty afterwards.
void CopyStringListMap(RightListMap& destination, RightListMap& source) {
    ClearRightListMap(destination);
    destination = std::move(source);
    source.clear();
}

void ClearRightListMap(RightListMap& map) { map.clear(); }
