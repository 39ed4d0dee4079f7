// Work for whatever loop runs on the test's thread: a thread timer (it fires in every message
// loop of the thread, a NoticeBox box's and a page's own wait included, where no idle step of
// the console's window runs) that calls `tick` every 20 ms until it returns true or the ticker
// goes. BoxAnswerer is the common use: NoticeBox's boxes of the plug-ins are top-level windows
// of their own (the desktop is their owner), whose loop tells no owner when it goes idle; it
// answers the boxes that show one of the expected texts with Enter and records the texts in the
// order the boxes came.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "platform/threads.h"
#include "platform/window.h"

namespace querywatch_windows_test {

class ThreadTicker {
public:
    explicit ThreadTicker(std::function<bool()> tick) : tick_(std::move(tick)) {
        timer_ = ::SetTimer(nullptr, 0, 20, &ThreadTicker::OnTimer);
        Tickers()[timer_] = this;
    }
    ~ThreadTicker() {
        if (timer_ != 0) ::KillTimer(nullptr, timer_);
        Tickers().erase(timer_);
    }
    ThreadTicker(const ThreadTicker&) = delete;
    ThreadTicker& operator=(const ThreadTicker&) = delete;
    bool Done() const { return done_; }

private:
    static std::map<UINT_PTR, ThreadTicker*>& Tickers() {
        static std::map<UINT_PTR, ThreadTicker*> tickers;
        return tickers;
    }
    static void OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
        auto found = Tickers().find(timer);
        if (found == Tickers().end()) return;
        ThreadTicker* self = found->second;
        if (self->done_ || self->busy_) return;
        self->busy_ = true;
        self->done_ = self->tick_();
        self->busy_ = false;
    }
    std::function<bool()> tick_;
    UINT_PTR timer_ = 0;
    bool done_ = false;
    bool busy_ = false;
};

// Answers boxes showing any of `texts` with Enter (each box once), keeping the texts seen.
class BoxAnswerer {
public:
    BoxAnswerer(tarvex::display::HeadlessDisplay& display, std::vector<std::string> texts)
        : display_(display), texts_(std::move(texts)), ticker_([this] { return Look(); }) {}
    std::vector<std::string> seen;

private:
    bool Look() {
        for (const std::string& text : texts_) {
            HWND shown = tarvex::user::FindWindowBy(nullptr, nullptr, text.c_str());
            if (shown == nullptr || !::IsWindowVisible(shown)) continue;
            HWND box = ::GetAncestor(shown, GA_ROOT);
            if (box == answered_ && ::IsWindow(box)) return false;
            answered_ = box;
            seen.push_back(text);
            display_.PressKey(VK_RETURN);
            return false;
        }
        return false;
    }
    tarvex::display::HeadlessDisplay& display_;
    std::vector<std::string> texts_;
    HWND answered_ = nullptr;
    ThreadTicker ticker_;
};

}  // namespace querywatch_windows_test
