// CNimbusCenterView: the cluster overview page (centre pages 21 and 22, both rows of this class).
// Its body is one HqNimbusCenterChildView (id 900) below the title strip; showing the page
// publishes the bar "TOOL_NIMBUSMNGVIEW" (find 273, balance 594, refresh 309) and sends the body
// 2029, whose first arrival builds the diagram. Every command goes to the body first.
#pragma once

#include <memory>

#include "console/administration/hq_nimbus_center_child_view.h"
#include "console/frame/hq_center_child_view.h"

class CNimbusCenterView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CNimbusCenterView)
public:
    static constexpr int kPageCode = 21;
    static constexpr int kSecondPageCode = 22;
    static constexpr UINT kBodyId = 900;
    static constexpr int kBarSourceCode = 58;
    static constexpr int kSenderCode = 7;
    static constexpr const char* kBarKey = "TOOL_NIMBUSMNGVIEW";

    CNimbusCenterView();
    ~CNimbusCenterView() override;
    static std::unique_ptr<CHqCenterChildView> Make();

    HqNimbusCenterChildView& Body() { return m_body; }

    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);

    HqNimbusCenterChildView m_body;

    DECLARE_MESSAGE_MAP()
};
