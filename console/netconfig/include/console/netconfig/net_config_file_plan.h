// NetConfigFilePlan: the items of a device's configuration-file tree, worked out from the
// store's list (key, name, kind, time of every file) before any item is made, so that the loader
// thread computes and the user-interface thread only inserts.
//
// Entries go in in key order, which puts a file's versions right after it. A file directly under
// the device is filed in its day's folder ("今天", "昨天", "前天" once each, other days by their
// date name, each made on first need with its two origin folders "下载" and "导入") and there
// in the folder of its kind: "import" by its name, "download" by its stamp "YYYY-MM-DD hh:mm:ss".
// A version goes under the item of the key it extends; when no item has that key, under the item
// made just before it, and at the top level of the tree when there is none. An entry of another
// kind makes nothing; when no item was made before it, the build ends there, as it does for a
// file whose day folder cannot be placed (an empty time).
//
// Any thread; one thread at a time.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/netconfig/net_config_stamp.h"

class NetConfigFilePlan {
public:
    static constexpr int kUnderRoot = -1;  // a child of the tree's root item
    static constexpr int kTopLevel = -2;   // beside the root item
    static constexpr const char* kDownloadFolder = "下载";
    static constexpr const char* kImportFolder = "导入";

    struct Item {
        int parent = kUnderRoot;  // index of an earlier item, or kUnderRoot / kTopLevel
        std::string text;
        const char* imageKey = "";
        std::string key;  // empty for folders
    };

    explicit NetConfigFilePlan(CalendarDate today) : m_today(today) {}

    // Room for the items of `entries` entries (their folders come on top).
    void Reserve(std::size_t entries);

    // Adds one entry of the list; false when the build ends with it (it made nothing).
    bool AddEntry(const std::string& key, const std::string& name, const std::string& kind,
                  const std::string& time);

    const std::vector<Item>& Items() const { return m_items; }
    // The same items for the one who makes them, which may take their texts and keys (moved
    // out); the plan reads them no more once the build is over.
    std::vector<Item>& Items() { return m_items; }
    // The day folder placed last (the one to select), -1 when none was.
    int SelectedFolder() const { return m_selected; }
    // The folder of today, yesterday or the day before, -1 when the list needed none.
    int CachedFolder(DayFolderKind kind) const;
    bool Ended() const { return m_bEnded; }

private:
    int PlaceDayFolder(const std::string& stamp);
    // The "下载" (or with `import` the "导入") folder of a day folder, -1 for none.
    int OriginFolder(int dayFolder, bool import) const;
    int Add(int parent, std::string text, const char* imageKey, std::string key);
    // Files `item` (which holds a key) in m_keyOrder, in place of an item of the same key.
    void Remember(int item);
    // The item made last for `key`, -1 for none.
    int ItemOfKey(std::string_view key) const;

    CalendarDate m_today;
    std::vector<Item> m_items;
    std::array<int, 3> m_cached{-1, -1, -1};
    // The items made for keys, in the order of their keys (each key once, its last item): a
    // version's parent is found by a binary search, and as keys come in order each new one goes
    // at the end. Numbers rather than copies of the keys, so the build allocates nothing per key
    // beyond its item.
    std::vector<int> m_keyOrder;
    // Found by name, not by walking the items: a list of many files over many days would walk
    // them once per file. Dated folders by their text; each day folder's two origin folders.
    std::map<std::string, int> m_dayFolders;
    // The day folder of each date seen, by the stamp's first eight characters (all that names
    // the day): a list of thousands of files over a few dozen days names each folder once
    // instead of once per file.
    std::map<std::string, int, std::less<>> m_byDate;
    std::map<int, std::pair<int, int>> m_origins;
    int m_selected = -1;
    int m_origin = -1;
    int m_last = -1;
    bool m_bEnded = false;
};
