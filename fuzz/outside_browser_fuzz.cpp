// Feeds arbitrary bytes to the browser's page as a document from memory: read in the process
// code page (the first byte picks UTF-8 or GBK), laid out at a width the second byte picks,
// drawn into a memory device context (first its start, when it is long enough to be shown from
// there, then whole), and scrolled to its end; the page-start readers (where a long page's
// start may end, what a cut table's later rows hold) read it too, at places the second byte
// picks. A page may say anything; the view must lay it out and draw it without reading or
// writing out of bounds, and the readers must answer places inside it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "browser_page_start.h"
#include "browser_text.h"
#include "browser_view.h"
#include "platform/codepage.h"
#include "platform/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    tarvex::set_ansi_code_page(data[0] % 2 == 0 ? CP_UTF8 : 936);
    const int width = 40 + data[1] * 4;
    const std::string page(reinterpret_cast<const char*>(data + 2), size - 2);
    browser::AllowsPageStart(page, data[1]);
    const browser::PageStart start = browser::PageStartEnd(page, data[1] * 16u, data[1] * 4u);
    if (start.end != std::string::npos &&
        (start.end > page.size() || (start.table != std::string::npos && start.table >= start.end)))
        std::abort();
    std::vector<browser::LaterCell> cells;
    if (start.table != std::string::npos && browser::LaterCells(page, start, cells))
        for (const browser::LaterCell& cell : cells)
            if (cell.column < 0 || cell.span < 1 || cell.bytes > page.size()) std::abort();
    static CBrowserView* view = new CBrowserView;  // the master style sheet is parsed once
    view->Resize(width, 200);
    view->Load(browser::AcpToUtf8(page), std::string(), "about:blank");
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(dc, width, 200);
    HGDIOBJ old = SelectObject(dc, surface);
    const RECT all{0, 0, width, 200};
    view->Paint(dc, all);
    if (view->CompleteLoad()) view->Paint(dc, all);
    view->ScrollTo(0, view->ContentHeight());
    view->Paint(dc, all);
    if (view->ScrollY() < 0 || view->ScrollY() > view->ContentHeight()) std::abort();
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    return 0;
}
