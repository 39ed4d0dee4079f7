// CSelectNetPanelDialog: relates a front-panel drawing to a device (template 318, modal). The
// list (4037) holds every drawing under NNM "Panel" by its system name; the selected one is
// previewed on a flow-chart control (1077) fitted to it, which the zoom buttons (4000 in, 1055
// out) zoom by two steps. OK writes the drawing's name into the device's "zq_relatepanel" and
// saves the device on its server through a ZQSE key handle (the outcome of that save is not
// examined); with nothing selected it says 33787 and stays open. Without a device the list
// stays empty and OK only closes.
//
// The opener sets the device (may be none; not owned). The drawings are the dialog's own.
// User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <span>
#include <string>

#include "console/maps/net_panel.h"
#include "platform/dispatch.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CCommObj;

class CSelectNetPanelDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 318;
    static constexpr UINT kListId = 4037;
    static constexpr UINT kPreviewId = 1077;
    static constexpr UINT kZoomInId = 4000;
    static constexpr UINT kZoomOutId = 1055;
    static constexpr unsigned kTextCaption = 34566;
    static constexpr unsigned kTextNoneChosen = 33787;

    explicit CSelectNetPanelDialog(CWnd* parent = nullptr);
    ~CSelectNetPanelDialog() override;

    void SetDevice(CCommObj* device) { m_pDevice = device; }

    void PreviewPanel(int index);
    void FitExtents();
    void OnSelChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnOK() override;

    CDSListBox& List() { return m_list; }
    const COleDispatchDriver& Preview() const { return m_previewDispatch; }
    // The drawing the list's item shows, null for a bad index.
    const CNetPanel* PanelAt(int index) const;

    // Tells the operator; ShowNoticeBox unless a test sets another.
    std::function<void(const std::string& text)> m_notice;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CCommObj* m_pDevice = nullptr;
    std::list<std::unique_ptr<CNetPanel>> m_panels;
    CDSListBox m_list;
    CDSButton m_btnZoomIn;
    CDSButton m_btnZoomOut;
    CDSButton m_btnOk;
    CDSButton m_btnCancel;
    CWnd m_preview;
    COleDispatchDriver m_previewDispatch;
};
