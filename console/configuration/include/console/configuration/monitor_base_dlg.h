// CMonitorBaseDlg (template 4056): one tab page of the monitor parameter dialog, the fields of
// one input page of a monitor type (PluginData\<type>\Input\<page>\<field> in the local tree
// file) as template-driven form rows (CControlWnd), stacked from y 20. A field whose property
// the owning device already carries gets no row and is not saved with the monitor. The page
// shows the definitions' defaults or a monitor's stored values, offers the receivers' rule
// sets to the "_syslogrule" and "_snmptraprule" fields, and reads the values back and checks
// them; its owner saves them under the page's name.
//
// Ownership: the page owns its fields; the owner (CMonitorInputOwner) outlives the page.
// User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"

class CCommObj;
class CControlWnd;
class CMonitorInputOwner;

class CMonitorBaseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4056;
    // The owner's second-page check box has child id 100000; its clicks arrive as the low word.
    static constexpr int kSecondPageCheckId = 100000;
    static constexpr UINT kSecondPageCheckCommand = kSecondPageCheckId & 0xFFFF;
    // Where the first row starts.
    static constexpr int kFirstRowY = 20;

    CMonitorBaseDlg();
    ~CMonitorBaseDlg() override;

    // Creates the page as a hidden child of `parent` (the owner re-parents it into its sheet).
    BOOL CreatePage(CWnd* parent);
    // Reads the page definition `pageName` of the owner's type through the local tree key
    // `key` (of PluginData; the page moves it) and makes the rows with ids after `firstId`.
    void LoadPage(void*& key, const std::string& pageName, CMonitorInputOwner* owner, int firstId);
    // Shows the monitor's stored values; a value the monitor does not hold keeps its default.
    void LoadValues(CCommObj& monitor);
    // Reads every field back from its control and checks it; 1 when all are valid, 0 at the
    // first one that is not (the owner tells the operator).
    int CheckValues();
    void EnableFields(BOOL enable);
    int GetGroupBoxHeight() const;
    int PlaceGroupBox(int y);

    // The fields in definition order, and whether each is in use (has its row).
    const std::vector<std::unique_ptr<CControlWnd>>& Fields() const { return m_fields; }
    bool IsFieldInUse(std::size_t index) const { return index < m_inUse.size() && m_inUse[index]; }

    int m_nFieldBottom = kFirstRowY;
    int m_nNextControlId = 0;
    std::string m_strTitle;
    std::string m_strPageName;
    CMonitorInputOwner* m_pOwner = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override {}
    void OnOK() override {}
    void OnSecondPageCheck();
    DECLARE_MESSAGE_MAP()

private:
    void CreateFields(int firstId);
    CControlWnd* FirstGroupBox() const;

    std::vector<std::unique_ptr<CControlWnd>> m_fields;
    std::vector<bool> m_inUse;
};
