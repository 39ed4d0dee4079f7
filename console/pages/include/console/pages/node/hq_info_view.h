// CHqInfoView: the information panel, a few labelled lines about one object (see CHqTextPanel for
// the drawing, hover, select-all and copy). Two modes, chosen by the owner before the window is
// made:
// - object mode (the default): an optional title (the object's id, shown only when the console
//   shows ids), the name, the child counts and the description of the application state's
//   selected object;
// - network-device mode: up to six lines of a device's network-configuration access settings
//   (the password rows are never read).
// The owner refreshes the panel by sending kShowInfoMessage; in network-device mode its lParam is
// the device's id as a NUL-terminated text.
//
// A read-only multi-line skinned edit is created over the client rectangle at creation and never
// filled. User-interface thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "console/data/property_value.h"
#include "console/pages/node/hq_text_panel.h"

class CCommObj;
class CDSEdit;
struct TreeData;

class CHqInfoView : public CHqTextPanel {
    DECLARE_DYNAMIC(CHqInfoView)
public:
    static constexpr UINT kShowInfoMessage = 2042;
    static constexpr int kObjectModeLines = 5;
    static constexpr int kNetDeviceModeLines = 8;

    // Painted labels, copy labels and the count formats.
    static constexpr int kTitleLabel = 34101;
    static constexpr int kNameLabel = 33072;
    static constexpr int kCountsLabel = 32820;
    static constexpr int kDescriptionLabel = 33205;
    static constexpr int kNameCopyLabel = 34051;
    static constexpr int kCountsCopyLabel = 32821;
    static constexpr int kDescriptionCopyLabel = 34476;
    static constexpr int kDeviceCountsFormat = 34363;  // monitors, error, warning, normal, disabled
    static constexpr int kGroupCountsFormat = 33323;   // groups, devices, then the same five
    static constexpr int kCopyTextId = 33272;
    // Labels of the network-device lines.
    static constexpr int kNetTypeLabel = 34801;
    static constexpr int kNetUserLabel = 265;
    static constexpr int kNetEnableLevelLabel = 264;
    static constexpr int kNetMethodLabel = 266;
    static constexpr int kNetTelnetPortLabel = 267;
    static constexpr int kNetSshPortLabel = 268;

    // One row of the network-device table: the label's text id (-1: never shown), the property
    // and the label's text (null for the rows never shown).
    struct NetDeviceRow {
        int textId;
        const char* property;
        std::string (*label)();
    };
    static const std::array<NetDeviceRow, 8> kNetDeviceRows;

    // The counts of a node's subtree, as CountChildStates fills them.
    struct ChildCounts {
        int groups = 0;
        int devices = 0;
        int monitors = 0;
        int error = 0;     // monitors in state 3
        int warning = 0;   // state 2
        int normal = 0;    // state 1
        int disabled = 0;  // state 5
    };

    CHqInfoView();
    ~CHqInfoView() override;

    // 0 object mode, nonzero network-device mode; before the window is created.
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }

    // Adds the node's subtree into `counts`; false (counts unusable) when the node or a group or
    // device below it has not loaded its children.
    static bool CountChildStates(const TreeData* node, ChildCounts& counts);
    // The network-device lines of the object, in table order: rows whose property the object
    // has, the access method as "Telnet" (0) or "SSH" (1), the enable level after "enabel ".
    static std::vector<PropertyValue> BuildNetDeviceLines(CCommObj& object);

    // The texts now shown (object mode).
    const std::string& GetTitleText() const { return m_strTitle; }
    const std::string& GetNameText() const { return m_strName; }
    const std::string& GetCountsText() const { return m_strCounts; }
    const std::string& GetDescriptionText() const { return m_strDescription; }
    bool IsTitleShown() const { return m_bShowTitle; }
    const std::vector<PropertyValue>& GetNetDeviceLines() const { return m_netLines; }
    CDSEdit* GetEdit() const { return m_pEdit.get(); }

    std::string BuildCopyText() const override;

protected:
    std::string CopyItemText() const override;
    int PaintLines(CDSBufferDC& buffer, CRect& label, CRect& value) override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnShowInfo(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowSelectedObject();
    std::string CountsText(const TreeData& node) const;

    int m_nMode = 0;
    std::unique_ptr<CDSEdit> m_pEdit;
    std::string m_strTitle;
    std::string m_strName;
    std::string m_strCounts;
    std::string m_strDescription;
    bool m_bShowTitle = false;
    std::vector<PropertyValue> m_netLines;
};
