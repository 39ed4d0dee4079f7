// CDlgTypeFilter (template 21046), opened by TypeFilterRequest: the monitor types counted by the
// statistics page. A check-box tree (4234, in the place of 4235) holds a root item (61342, for
// every type) and one item per monitor type found among the monitors below the request's node,
// in the order met, each listed by its plug-in's "zqlabel" (by its name when it has none); the
// types chosen before are ticked.
// OK with the root ticked sets the all-types flag; otherwise at least one type must be ticked
// (61341). The request's names become the ticked types only after IDOK. Without the local
// cache's "EntityTemplate" key the dialog says so (32881) and stays empty.
//
// Each type item holds its own copy of the plug-in name, freed with the dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/requests/type_filter_request.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_tree_ctrl.h"

struct TreeData;

class CDlgTypeFilter : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21046;
    static constexpr int kTree = 4234;
    static constexpr int kTreePlace = 4235;
    static constexpr int kAllTypesText = 61342;
    static constexpr int kNothingTickedText = 61341;
    static constexpr int kNoCacheText = 32881;

    explicit CDlgTypeFilter(TypeFilterRequest& request);
    ~CDlgTypeFilter() override;

    BOOL OnInitDialog() override;

    // Appends the plug-in names of the monitors at or below `node`, once each, in order.
    static void CollectMonitorTypes(const TreeData* node, std::vector<std::string>& names,
                                    int level);
    // Builds the tree; the number of type items.
    int FillTypeTree();

    // Tells the operator (ShowNoticeBox with an empty caption by default).
    std::function<void(const std::string& text)> m_tell;

    CDSTreeCtrl m_tree;
    int m_bAllTypes = 0;
    std::vector<std::string> m_names;

protected:
    void OnOK() override;

private:
    TypeFilterRequest& m_request;
    // The item data of the type items: their plug-in names.
    std::vector<std::unique_ptr<std::string>> m_itemNames;
};
