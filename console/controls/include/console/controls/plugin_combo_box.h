// CPluginComboBox: the combo of the property form's "monitorTypebox" field: an entry for all
// monitors first, then each monitor type (plug-in) that occurs among the console's monitors,
// labelled as the local tree file's PluginData labels it, in the order the monitored-object tree
// first shows it. Each row carries its entry {plug-in key, label}, owned by the combo.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "skin/controls/ds_combo_box.h"

class CCommObj;
struct TreeData;

class CPluginComboBox : public CDSComboBox {
public:
    // The key of the first row, for all monitors, and its label text.
    static constexpr const char* kAllMonitorKey = "AllMonitor";
    static constexpr int kTextAllMonitors = 34848;

    struct Entry {
        std::string m_strKey;    // the plug-in name
        std::string m_strLabel;  // zqlabel of PluginData\<plug-in>
    };
    // The object of a monitor node's id, null when the document has none.
    using ObjectLookup = std::function<CCommObj*(const std::string& id)>;

    CPluginComboBox() = default;
    ~CPluginComboBox() override = default;

    // Fills the combo from the console's local tree file and its data document (the property
    // form calls it right after it made the combo).
    void FillPluginTypes();
    // The same over a given tree file, root node and object lookup. Without PluginData in the
    // file the combo stays empty; plug-ins without a key or label there are left out.
    void FillPluginTypes(void*& treeFile, const TreeData* root, const ObjectLookup& find);

    // The entry of a row, null for a row the combo did not fill.
    const Entry* GetEntry(int row) const;

private:
    void AddEntry(std::unique_ptr<Entry> entry);

    std::unique_ptr<Entry> m_allMonitors;
    std::map<std::string, std::unique_ptr<Entry>> m_entries;
};
