// CTipEventWindow: what the main frame asks of its tip window, the modeless list of the notices
// that came in since the operator last looked (events, alerts, task-server errors; dialog
// template 4106). The shared controls' tip list fills it and registers its maker before the frame
// exists; until one is registered the frame's tip window is a holder of the lists without a
// window, so showing it still hands over the copies and stops the blinking.
//
// Ownership: the frame owns the tip window object (made on first use). The lists it is given are
// its own copies: the frame frees its records whenever a notice is withdrawn or pushed out, and
// nothing the tip window holds may point at them. The tip window tells the frame to forget every
// notice by posting message 2213 to it.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "console/core/notice_records.h"
#include "platform/wnd.h"

class CTipEventWindow {
public:
    // Pages of the tip window.
    static constexpr int kEventPage = 0;
    static constexpr int kAlertPage = 1;
    static constexpr int kErrorPage = 2;
    static constexpr UINT kTemplateId = 4106;

    virtual ~CTipEventWindow() = default;

    // Makes its window with `frame` as parent when it has none. FALSE when it has none and none
    // can be made.
    virtual BOOL CreateTipWindow(CWnd* frame) = 0;
    // Replaces its three lists with these.
    virtual void SetNoticeLists(std::vector<CTEvent> events, std::vector<int> alertIds,
                                std::vector<HqU_ERROR> errors) = 0;
    // Fills its pages from the lists and selects `page`. The frame stops the blinking itself
    // right after this call; the tip window need not call back for it.
    virtual void SelectPage(int page) = 0;
    // Centres itself on `frame` and shows itself.
    virtual void ShowCentred(CWnd* frame) = 0;
};

using TipEventWindowMaker = std::function<std::unique_ptr<CTipEventWindow>()>;

// Registers the maker of the tip window (null: none). Set before the frame is made.
void SetTipEventWindowMaker(TipEventWindowMaker maker);
// A new tip window: the registered maker's, else the holder of the lists (never null).
std::unique_ptr<CTipEventWindow> MakeTipEventWindow();

// The tip window's check box for showing itself when a pending notice comes in: one flag for the
// program, 1 at start; the tip window writes it when the operator dismisses it.
int& TipListAutoOpen();
