// The one storage scheme of the report definitions on the data server (table ZQ_INI): a main key
// per kind of definition with a counter property, one item key per definition named from a
// prefix and its number, the definition's properties on its item key, and for some kinds a
// second level of numbered sub-items under an item, counted by the item.
//
// Numbers start at 1 and only grow: an add takes the counter's value and writes the value plus
// one back before it appends the item, and a delete never lowers it, so a number is never given
// twice. Two consoles adding at one moment may draw the same number; the second one's append
// finds the key existing and its add fails.
//
// Every call opens its own key handle on the given server and closes it on every path. They run
// on the user-interface thread and keep no state.
#pragma once

#include <functional>
#include <string>

#include "console/data/packed_values.h"

namespace definition_store {

// Open flags the store passes to the tree of keys.
constexpr unsigned kOpenPath = 8;    // the path is a backslash path from the table's root
constexpr unsigned kOpenChild = 16;  // the path is one child of the key the handle stands on

// The table every definition lives in.
inline constexpr const char* kTable = "ZQ_INI";

// "<parent>\<name>", the path of a key below another.
std::string JoinKeyPath(const std::string& parent, const std::string& name);

// Draws the next number from the counter property `counter` of the key at `parent` (1 when it
// has none), writes the number plus one back and appends the item key `<prefix><number>` below
// `parent`. `createParent`: a missing parent is made below the table's root first (main keys);
// otherwise a missing parent fails. Answers the number, or -1 on any failure (a failure after
// the counter was raised leaves it raised).
int AddItem(const std::string& server, const std::string& parent, const std::string& counter,
            const std::string& prefix, bool createParent);

// The number an add takes from a main key's properties: its counter `counter` (1 when there is
// none), or -1 when the counter is spoilt (below 1, or so high that the next would overflow).
int CounterNumber(const PropertyList& properties, const std::string& counter);

// Opens the key at `path` and hands its handle to `write`; answers false when the key does not
// open or `write` answers false.
bool WriteItem(const std::string& server, const std::string& path,
               const std::function<bool(void*& key)>& write);

// Deletes the key at `path` with everything below it; false when it does not open or the
// server refuses.
bool DeleteItem(const std::string& server, const std::string& path);

// The double as the shortest decimal text that reads back as the same value ("1", "2.5",
// "1e-07"), written the same under every locale.
std::string ScaleText(double value);
// The leading decimal number of `text` (spaces before it skipped), 0 when there is none, as a
// C reader takes it but under every locale.
double ReadScaleText(const std::string& text);

}  // namespace definition_store
