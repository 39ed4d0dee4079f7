// Shared view groups of ZQ_INI: management views (ManageView\View<n>, the objects whose device
// states a page shows, with four display options) and monitor views (MonitorView\View<n>).
// Each group key's sub-keys are its members, named by the objects' ids. They are not per user.
//
// Numbers: the root's zqMaxId holds the last number given (0 when the root is made), so the
// first group is View1. Adding claims View<n> exclusively (see key_counter.h): two consoles
// adding at once get two groups. Saving rewrites a group in place: properties are replaced,
// missing members appended and members that are gone deleted, so a failed save never leaves
// the group emptier than either its old or its new form.
//
// Every call runs on the user-interface thread and takes no lock. The loaders use the caller's
// leased ZQ_INI handle (reopened after a lost connection; the caller's variable gets the new
// one); the other calls open and close a handle of their own.
#pragma once

#include <cstdint>
#include <list>
#include <string>

struct ViewGroupData {
    std::int32_t zqShowType = -1;
    std::int32_t zqShowStr = -1;
    std::int32_t zqShowNoEach = -1;
    std::int32_t zqId = -1;
    std::string zqShowStateOrder;
    std::string zqLable;
    std::list<std::string> members;
};

struct MonitorGroupData {
    std::int32_t zqId = -1;
    std::string zqLable;
    std::list<std::string> members;
};

// The document's lists; destroying one destroys its groups.
class ManageViewList : public std::list<ViewGroupData*> {
public:
    ManageViewList() = default;
    ~ManageViewList();
    ManageViewList(const ManageViewList&) = delete;
    ManageViewList& operator=(const ManageViewList&) = delete;
};
class MonitorViewList : public std::list<MonitorGroupData*> {
public:
    MonitorViewList() = default;
    ~MonitorViewList();
    MonitorViewList(const MonitorViewList&) = delete;
    MonitorViewList& operator=(const MonitorViewList&) = delete;
};

// Appends every group of ManageView to `list` (which is not emptied first). Missing options
// read as -1 (show type, show text), 0 (show-no-each), empty texts and -1 for the id. False
// only when ManageView cannot be reached; a group key that cannot be reached ends the loop with
// the groups read so far.
bool LoadManageViews(ManageViewList& list, const std::string& server, void*& key);
// As above for MonitorView; a failed listing or an unreachable group key makes it false.
bool LoadMonitorViews(MonitorViewList& list, const std::string& server, void*& key);

// Stores a new group: makes ManageView when missing, claims View<n>, gives the group n and
// writes its options, id, label and members. False when a step failed (what was written
// stays).
bool AddManageView(const std::string& server, ViewGroupData& group);
// Rewrites an existing group in place; false without writing when its key is gone.
bool SaveManageView(const std::string& server, ViewGroupData& group);
// Writes the four display options to ManageView\View<id>; true when all four were written.
bool WriteManageViewOptions(const std::string& server, ViewGroupData& group);
// Deletes the group's key with its members; false when it is not there. The record stays.
bool DeleteManageView(const std::string& server, ViewGroupData& group);

bool AddMonitorView(const std::string& server, MonitorGroupData& group);
bool SaveMonitorView(const std::string& server, MonitorGroupData& group);
// Deletes the group's key; once a handle was opened the record is destroyed and freed whether
// or not the key was there (the caller may then only compare the pointer). True when the key
// was found and deleted.
bool DeleteMonitorView(const std::string& server, MonitorGroupData* group);
