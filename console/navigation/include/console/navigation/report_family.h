// ReportFamily: what the reports tree needs of a family of report definitions whose classes
// live in later areas (traffic reports, TopN definitions, TopN alert and TopN device entries,
// device report entries, fault report definitions): load them, walk them in their order, their
// label, id and tree item, whether an entry is one of theirs, and the upkeep the tree does on
// them. The owning area registers a maker per family (RegisterReportFamily) in its
// Register<Area>(); the tree makes one family object per pane when it is constructed. A family
// nobody registered leaves its category empty and its commands do nothing.
//
// Definitions are passed as the family's own pointers (void*: the tree never names their
// classes); the tree keeps them as item data and hands them to the pages as the messages' lParam.
// The pane's own families (traffic, TopN) own their definitions; the document's lists (TopN
// alert, TopN device, device reports) and the fault definitions belong to the data document and
// the family only reads them.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

enum class ReportFamilyKind {
    kTraffic,       // traffic (history flow) reports, tab 1
    kFaultStatis,   // fault report definitions, tab 2
    kTopN,          // TopN definitions, tab 4
    kTopNAlert,     // the document's TopN alert report entries, tab 4
    kTopNDevice,    // the document's TopN device report entries, tab 4
    kDeviceReport,  // the document's device report entries, tab 6
};
inline constexpr int kReportFamilyCount = 6;

class ReportFamily {
public:
    virtual ~ReportFamily() = default;

    // What the pages get with the family's category (2124, 2223): its collection; null when the
    // family has none.
    virtual void* Collection() { return nullptr; }
    // Fills the family from the server (`key`: the pane's scratch handle, closed again by the
    // loader) or from the document's list, replacing what it held.
    virtual void Load(const std::string& server, void*& key) = 0;
    // Every definition in the family's order.
    virtual void Walk(const std::function<void(void* definition)>& visit) = 0;
    // Whether `definition` is one of the family's now.
    virtual bool Holds(void* definition) = 0;
    virtual std::string Label(void* definition) = 0;
    virtual std::string Remark(void*) { return std::string(); }
    virtual int Id(void* definition) = 0;
    // The tree item the definition remembers (null for entries found by their item data).
    virtual void* Item(void*) { return nullptr; }
    virtual void SetItem(void*, void*) {}

    // Upkeep. Deletes the stored definition; true when storage took it.
    virtual bool Delete(const std::string&, void*) { return false; }
    // Enters a definition a page made and stored into the family.
    virtual void Adopt(void*) {}
    // Takes the definition out of the family and frees it when the family owns it.
    virtual void Release(void*) {}
    // Makes and stores a new definition with `label` and `remark`; it is the family's afterwards.
    // Null when storage refused it (nothing is kept).
    virtual void* Create(const std::string&, const std::string&, const std::string&) {
        return nullptr;
    }
    // Rewrites the definition with `label` and `remark`; on a refusal the definition keeps what
    // it had and the answer is false.
    virtual bool Rewrite(const std::string&, void*, const std::string&, const std::string&) {
        return false;
    }
    // Called when the pane goes, before the family is freed: attached windows are closed.
    virtual void CloseWindows() {}
};

using ReportFamilyMaker = std::function<std::unique_ptr<ReportFamily>()>;

// Makes `maker` the one of `kind` (empty: none again). Before the reports pane is constructed.
void RegisterReportFamily(ReportFamilyKind kind, ReportFamilyMaker maker);
// A new family object of `kind`; null when none is registered.
std::unique_ptr<ReportFamily> MakeReportFamily(ReportFamilyKind kind);
