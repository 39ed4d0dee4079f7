// The one storage scheme of the report definitions on the data server (table ZQ_INI): a main key
// per kind of definition with a counter property, one item key per definition named from a
// prefix and its number, the definition's properties on its item key, and for some kinds a
// second level of numbered sub-items under an item, counted by the item.
//
// Numbers only grow and are never given twice. The kinds differ in a few options (`Scheme`):
// whether the counter holds the next number to give (numbers from 1) or the last one given
// (a new main key starts at -1, numbers from 0); whether a call opens its own key handle on the
// server or works on one the caller leased from the key pool; whether properties are written
// append-or-edit or strictly appended (new item) and edited (save); whether the items are the
// sub-keys whose names hold a text or every sub-key of the main key.
//
// `ClaimItem` takes the number safely when several consoles add at once: the item key is the
// claim (appended exclusively, the next number tried when it exists) and the counter is raised
// after it (`ClaimNumberedSubKey`). `AddItem` is the claim of the "next number" kinds on their
// own handle.
//
// Own-handle calls open their handle on the given server and close it on every path; leased
// calls leave the caller's handle wherever they last re-pointed it. They run on the
// user-interface thread and keep no state.
#pragma once

#include <functional>
#include <list>
#include <string>

#include "console/core/key_counter.h"
#include "console/data/packed_values.h"

namespace definition_store {

// Open flags the store passes to the tree of keys.
constexpr unsigned kOpenPath = 8;    // the path is a backslash path from the table's root
constexpr unsigned kOpenChild = 16;  // the path is one child of the key the handle stands on

// The table every definition lives in.
inline constexpr const char* kTable = "ZQ_INI";

// "<parent>\<name>", the path of a key below another.
std::string JoinKeyPath(const std::string& parent, const std::string& name);

// How one kind of definition keeps its items below its main key.
struct Scheme {
    std::string mainKey;  // a path from the table's root ("TopN", or "avgreport\\RealO3")
    std::string counter;  // the counter property on the main key ("TopNMax", "maxId")
    std::string prefix;   // item keys are <prefix><number>
    // kNextToGive: a missing counter reads as 1 and a missing main key is made without one.
    // kLastGiven: a missing main key is made with the counter -1, and a main key without the
    // counter gives no number.
    CounterForm form = CounterForm::kNextToGive;
    bool makeMainKey = true;  // a missing main key is made below the table's root (else: fail)
    // The items are the sub-keys whose names contain this text; empty: every sub-key.
    std::string itemFilter;

    std::string ItemName(int number) const;
    std::string ItemPath(int number) const;  // <mainKey>\<prefix><number>
};

// How a property write meets a property that exists, or one that does not.
enum class WriteMode {
    kAddOrEdit,  // append, and edit when the server answers that it exists
    kAppend,     // append only (a new item): an existing property fails
    kEdit        // edit only (a save): a missing property fails
};

// Claims the next number of `scheme` on a leased handle of the table: re-points it at the main
// key (making that key when missing and allowed), appends the item key of the next free number
// and raises the counter past it. Answers the number, or -1 when a step fails, the counter is
// spoilt or missing (last-given form), or the counter could not be raised (the item key made
// then stays, so its number is never given again).
int ClaimItem(void*& key, const Scheme& scheme);
// The same on a handle of its own, opened on `server` and closed on every path.
int ClaimItem(const std::string& server, const Scheme& scheme);

// The item key names below the main key, as the scheme's filter picks them, in the server's
// order; re-points the handle at the main key. False when that key does not open or the server
// refuses the list.
bool ListItems(void*& key, const Scheme& scheme, std::list<std::string>& names);
bool ListItems(const std::string& server, const Scheme& scheme, std::list<std::string>& names);

// Writes one property on the key the handle stands at, as `mode` says.
bool WriteIntProperty(void*& key, const std::string& name, int value, WriteMode mode);
bool WriteTextProperty(void*& key, const std::string& name, const std::string& text,
                       WriteMode mode);

// The claim of a "next number" kind on its own handle: the item key `<prefix><number>` below
// `parent` with the counter property `counter`. `createParent`: a missing parent is made below
// the table's root first (main keys); otherwise a missing parent fails. Answers the number, or
// -1 on any failure.
int AddItem(const std::string& server, const std::string& parent, const std::string& counter,
            const std::string& prefix, bool createParent);

// The number an add takes from a main key's properties: its counter `counter` (1 when there is
// none), or -1 when the counter is spoilt (below 1, or so high that the next would overflow).
int CounterNumber(const PropertyList& properties, const std::string& counter);
// The same for either form: a last-given counter gives its value plus one (-1 when it is
// missing, below -1 or at the largest int).
int CounterNumber(const PropertyList& properties, const std::string& counter, CounterForm form);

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
