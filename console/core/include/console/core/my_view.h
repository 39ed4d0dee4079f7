// My views: page layouts of up to 25 panes that one operator keeps for himself under
// ZQ_INI MyView\user_<user id>\View<n>. A pane is a sub-key View<k> (k its window number); a
// chart pane is a sub-key Child<w> holding a chart-window layout (child_chart_data.h).
//
// Numbers: the user key's zqMaxId holds the number the next view gets (0 when the key is made),
// so the first view is View0. Adding claims View<n> exclusively (key_counter.h). Saving rewrites
// the view key in place (properties replaced, panes written, panes that are gone deleted), and
// re-creates the key under the same number when another workstation deleted it.
//
// The list belongs to the data document and is reloaded into the same object: views that are
// still on the server keep their identity, new ones are appended, vanished ones are taken out
// of the list but stay alive (pages may still hold them) until the list itself is destroyed.
// Everything runs on the user-interface thread and takes no lock.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/core/child_chart_data.h"
#include "console/core/window_list.h"

struct MyViewWindow {
    // 1 monitor-view group, 2 management-view group, 5 chart (layout in the view's chart map
    // under the window number), 6 logic map.
    std::int32_t m_nViewType = 0;
    std::string m_strId;
    std::int32_t m_nViewId = -1;
    std::int32_t m_nWindowNum = -1;  // the pane (0-24) that shows the window
};

class HqMyView {
public:
    HqMyView();
    ~HqMyView();
    HqMyView(const HqMyView&) = delete;
    HqMyView& operator=(const HqMyView&) = delete;

    // Frees every window and every chart layout.
    void ClearWindows();
    // "MyView\user_<owner>\View<number>".
    std::string KeyPath() const;

    std::string m_strUserId;
    std::vector<std::unique_ptr<MyViewWindow>> m_windows;
    std::map<int, std::unique_ptr<CHandtaillor>> m_charts;
    std::string m_strLabel;
    std::int32_t m_nNumber = -1;
    std::int32_t m_nWindowStyle = -1;
    std::int32_t m_nInterval = 30;
    WindowSlots m_windowList = IdentityWindowSlots();
    std::string m_strRemark;
};

class MyViewList {
public:
    MyViewList() = default;
    ~MyViewList();
    MyViewList(const MyViewList&) = delete;
    MyViewList& operator=(const MyViewList&) = delete;

    // Destroys every view of the list and empties it.
    void DeleteAll();
    // Takes a view out of the list; it stays alive until the list is destroyed.
    void Retire(HqMyView* view);

    std::string m_strUserId;
    std::list<HqMyView*> m_views;

private:
    std::list<std::unique_ptr<HqMyView>> m_retired;
};

// The first view of the list with that number.
bool FindMyViewByNumber(const MyViewList& list, int number, HqMyView*& out);

// (Re)loads the owner's views into the list with the caller's leased ZQ_INI handle (reopened
// after a lost connection). A MyView root that cannot be reached leaves the list as it is; a
// user without views ends with an empty list. Always 1.
int LoadMyViews(MyViewList& list, void*& key, const std::string& server);
// Reads the view <parentPath>\View<number> with its panes; an unreachable key leaves it cleared.
void LoadMyView(HqMyView& view, void*& key, const std::string& parentPath);

// Makes MyView and MyView\user_<owner> when missing; the Datalane code (1: the handle stands at
// the user key).
int EnsureMyViewUserKey(const HqMyView& view, const std::string& server, void*& key);
// Stores a new view with its panes and charts; its number, or -1 when a step failed.
int AddMyView(HqMyView& view, void*& key, const std::string& server);
// Rewrites an existing view in place with a handle of its own; its number, or -1 when a step
// failed (two panes with one window number included).
int SaveMyView(HqMyView& view, const std::string& server);
// Deletes the view's key; true when it was there and is gone.
bool DeleteMyView(const HqMyView& view, const std::string& server);
// Writes one pane as <viewPath>\View<k>; 1 or the failing Datalane code.
int WriteMyViewWindow(void*& key, const MyViewWindow& window, const std::string& viewPath);
