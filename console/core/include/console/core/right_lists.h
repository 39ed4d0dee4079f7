// The stored texts of users, groups and their rights, split and joined.
//
// Three forms share the tree of keys:
// - key lists ("FuncRight" of a group, an account's entry in UAUGRelation): every item is
//   followed by ";". The split stops at the first ";" that starts the remaining text, so an item
//   must be non-empty, a last piece without ";" is dropped and a leading ";" ends the list.
// - right lists (a group's "Alert_12" and the like): every right is followed by ",". An empty
//   piece between two commas is an empty right; a last piece without "," is dropped.
// - relation texts: key lists whose membership test is a substring test for key + ";".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

using KeyList = std::vector<std::string>;
using RightList = std::vector<std::string>;
using RightListMap = std::map<std::string, RightList>;

// Items of a ";"-terminated key list, in order.
KeyList SplitKeyList(std::string_view text);
// Pieces of a ","-terminated right list, in order (empty rights kept).
std::vector<std::string> SplitRightList(std::string_view text);
// Every item followed by the terminator.
std::string JoinKeyList(const std::vector<std::string>& items);
std::string JoinRightList(const std::vector<std::string>& rights);

// Takes the first occurrence of `what` out of `text`; false when there is none.
bool RemoveFirstOccurrence(std::string& text, std::string_view what);
// A relation text without the items that name `key` or a group below it (`key` + "." + ...).
// Other items and a trailing piece without ";" stay as they are.
std::string StripGroupFromRelation(std::string_view relation, std::string_view key);

// Replaces `destination`'s lists by `source`'s; the source is left empty.
void CopyStringListMap(RightListMap& destination, RightListMap& source);
void ClearRightListMap(RightListMap& map);

// The old set against the new one: removed := current; current := added (the new set); then the
// keys found in both are taken out of added and of removed. Afterwards `added` holds what was
// joined and `removed` what was left.
template <typename Key>
void DiffMaps(std::map<Key, std::string>& current, std::map<Key, std::string>& added,
              std::map<Key, std::string>& removed) {
    removed = current;
    current = added;
    for (auto it = added.begin(); it != added.end();) {
        if (removed.count(it->first) != 0)
            it = added.erase(it);
        else
            ++it;
    }
    for (auto it = removed.begin(); it != removed.end();) {
        if (current.count(it->first) != 0)
            it = removed.erase(it);
        else
            ++it;
    }
}
inline void DiffGroupMaps(std::map<std::string, std::string>& groups,
                          std::map<std::string, std::string>& added,
                          std::map<std::string, std::string>& removed) {
    DiffMaps(groups, added, removed);
}
inline void DiffMemberMaps(std::map<std::int32_t, std::string>& members,
                           std::map<std::int32_t, std::string>& added,
                           std::map<std::int32_t, std::string>& removed) {
    DiffMaps(members, added, removed);
}
