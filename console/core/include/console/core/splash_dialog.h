// The start-up splash: the skin's splash picture (English or Chinese by the thread locale), a
// progress bar and the current start-up step. It lives on the splash thread; the main thread
// only hands it a step (SetProgress), which stores text and percent and asks the window to
// repaint with a bounded send, so a busy splash never holds start-up up.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/render/ds_back_buffer.h"

class CSplashDialog : public CDSDialog {
public:
    static constexpr UINT kTemplateId = 4077;
    // Repaints the window at once through a client device context.
    static constexpr UINT kRepaintMessage = 4024;
    // Widest step text in pixels; a wider one loses 10 characters and gains "..." until it fits.
    static constexpr int kStepTextWidth = 200;

    CSplashDialog();
    ~CSplashDialog() override;

    // Any thread: stores the step and the percent (0..100 draws a bar; other values the trough
    // only) and repaints the window when it exists, waiting at most 20 ms for it.
    void SetProgress(const std::string& text, int percent);
    std::string StepText() const;
    int Progress() const;

    BOOL OnInitDialog() override;
    // Paints the whole client area into `dc` (also what the tests capture).
    void Render(HDC dc);

    // The step text cut to `maxWidth` as the splash shows it: while wider, its first length - 10
    // characters (whole characters of the process code page) and "...".
    static std::string FitStepText(std::string text,
                                   const std::function<int(const std::string&)>& measure,
                                   int maxWidth);
    // The bar's rectangle for a client rectangle and a percent; empty (left == right) outside
    // 0..100.
    static RECT BarRect(const RECT& client, int percent);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnRepaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    mutable std::mutex m_lock;
    std::string m_strStep = "Loading...";
    int m_nProgress = 0;
    CDSBackBuffer m_buffer;
};
