// The commands the group page's two lists (icons and detail rows) carry out on the selected
// children the same way: paste, test, forbid, allow and delete. Each asks its question, then asks
// the monitor tree (window code 6) by message: 2186 paste, 2184 test (a new list the tree takes),
// 2185 forbid or allow, 2178 delete (a new list the tree takes). A list that finds no tree is freed
// here.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TreeData;

struct GroupNodeCommandSeams {
    // A Yes/No question with caption text `caption`; true for Yes.
    std::function<bool(const std::string& text, int caption)> ask;
    // A failure notice (empty caption).
    std::function<void(const std::string& text)> notice;
    // Shows the current group again (after forbidding or allowing it as a whole).
    std::function<void(TreeData* group)> showGroup;
    // Brings the bar back to the group's (after a delete).
    std::function<void()> resetBar;
    // The bar states for `key` (empty: by the selection) and `node`.
    std::function<void(TreeData* node)> updateMenuStates;
    // Forbidding one node runs updateMenuStates after a No too.
    bool updateAfterNo = false;
};

// The known, enabled monitors of the non-group nodes of `selection` whose test way is not
// `skipWay`, sent to the tree to be tested at once (nothing sent when there are none).
void TestSelectedMonitors(const std::vector<TreeData*>& selection, int skipWay);

// Forbid (disable) the selection, or the current group `current` when nothing is selected.
void ForbidSelection(const GroupNodeCommandSeams& seams, const std::vector<TreeData*>& selection,
                     TreeData* current);

// Allow (enable) them: nodes disabled through a disabled group are not enabled (one: the group is
// named; several: they are dropped and the operator told); a device's monitors are tested then.
void AllowSelection(const GroupNodeCommandSeams& seams, std::vector<TreeData*> selection,
                    TreeData* current);

// Delete them (a group of kind 3 or a device alone, or several at once), telling a refusal.
void DeleteSelection(const GroupNodeCommandSeams& seams, const std::vector<TreeData*>& selection);

// Pastes the application's node clipboard into `target` through the tree (2186 per device),
// telling each refusal through `seams.notice`; nothing for a null target.
void PasteIntoGroup(const GroupNodeCommandSeams& seams, TreeData* target);

// The post-2038 tab of the device page that opens a device's detail: strip position 1, or 0 in
// WAN mode, whose strip leaves out the first tab.
int DeviceDetailTabPosition(bool wan);

// Posts 2058 (select in the tree) for `node` and, for a device, 2038 with its detail tab to the
// device page (window code 19; the page frees the int).
void OpenGroupChild(TreeData* node);
