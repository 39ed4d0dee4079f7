#include "console/frame/tip_event_window.h"

#include <mutex>
#include <utility>

namespace {

// The tip window while the shared controls have registered none: it keeps what it is given and
// shows nothing.
class CTipEventListHolder : public CTipEventWindow {
public:
    BOOL CreateTipWindow(CWnd*) override { return TRUE; }
    void SetNoticeLists(std::vector<CTEvent> events, std::vector<int> alertIds,
                        std::vector<HqU_ERROR> errors) override {
        m_events = std::move(events);
        m_alertIds = std::move(alertIds);
        m_errors = std::move(errors);
    }
    void SelectPage(int) override {}
    void ShowCentred(CWnd*) override {}

private:
    std::vector<CTEvent> m_events;
    std::vector<int> m_alertIds;
    std::vector<HqU_ERROR> m_errors;
};

std::mutex g_makerLock;

TipEventWindowMaker& Maker() {
    static TipEventWindowMaker maker;
    return maker;
}

}  // namespace

void SetTipEventWindowMaker(TipEventWindowMaker maker) {
    std::lock_guard<std::mutex> guard(g_makerLock);
    Maker() = std::move(maker);
}

std::unique_ptr<CTipEventWindow> MakeTipEventWindow() {
    TipEventWindowMaker maker;
    {
        std::lock_guard<std::mutex> guard(g_makerLock);
        maker = Maker();
    }
    std::unique_ptr<CTipEventWindow> window = maker ? maker() : nullptr;
    if (!window) window = std::make_unique<CTipEventListHolder>();
    return window;
}

int& TipListAutoOpen() {
    static int autoOpen = 1;
    return autoOpen;
}
