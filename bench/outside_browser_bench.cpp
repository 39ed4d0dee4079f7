// The output dialog's page at 1,000 lines: one line appended and the page shown again, as the
// dialog does for every line that arrives: the view takes the grown page, lays the new line out
// at 1920 pixels below what stands and draws what changed on its 1920 x 1080 screen, the view
// following the end of the page (the new line in sight). Against the frame budget
// (16 ms), and against litehtml doing the same with a null container (the line added with its
// own append_children_from_utf8, the page laid out and its screen drawn; text measured at a
// fixed advance, nothing drawn): the cost our container adds to the engine's own work. Wall
// time; both sides build the same page text in the timed loop.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "browser_master_css.h"
#include "browser_view.h"
#include "platform/gdi.h"

namespace {

constexpr int kLines = 1000;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::string OutputLine(int n) {
    return "<img src='/opt/tarvex/Report/Success.png'/>  port=161 community=public check " +
           std::to_string(n) + "</br>";
}

std::string PageOf(const std::string& body) {
    return "<html><head></head><body style=\"font-size:9pt\">" + body + "</body></html>";
}

// The peer's host: what litehtml needs to lay a page out, doing nothing else.
class NullContainer : public litehtml::document_container {
public:
    litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int, litehtml::font_style,
                                   unsigned int, litehtml::font_metrics* fm) override {
        if (fm != nullptr) {
            fm->height = size + 3;
            fm->ascent = size;
            fm->descent = 3;
            fm->x_height = size / 2;
            fm->draw_spaces = false;
        }
        return 1;
    }
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr) override {
        return static_cast<int>(std::strlen(text)) * 7;
    }
    void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr,
                   litehtml::web_color, const litehtml::position&) override {}
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 12; }
    const litehtml::tchar_t* get_default_font_name() const override { return "Tahoma"; }
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
    void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
    void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                        litehtml::size& sz) override {
        sz.width = sz.height = 14;
    }
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
    void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&,
                      bool) override {}
    void set_caption(const litehtml::tchar_t*) override {}
    void set_base_url(const litehtml::tchar_t*) override {}
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool,
                  bool) override {}
    void del_clip() override {}
    void get_client_rect(litehtml::position& client) const override {
        client = litehtml::position(0, 0, kWidth, kHeight);
    }
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t*, const litehtml::string_map&,
        const std::shared_ptr<litehtml::document>&) override {
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = kWidth;
        media.height = media.device_height = kHeight;
        media.color = 8;
        media.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "en";
        culture.clear();
    }
};

std::string FirstLines() {
    std::string body;
    for (int n = 0; n < kLines; ++n) body += OutputLine(n);
    return body;
}

// One frame of ours: the grown page handed over, what changed drawn (the window invalidates
// only that), the view kept at the end as an operator following the lines keeps it.
void OursFrame(CBrowserView& view, HDC dc, const std::string& body) {
    view.ScrollTo(0, 1 << 30);
    view.Load(PageOf(body), std::string(), "about:blank");
    const RECT& changed = view.Changed();
    if (changed.bottom > changed.top) view.Paint(dc, changed);
}

void OursAppendAndShow(benchmark::State& state) {
    CBrowserView view;
    view.Resize(kWidth, kHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateCompatibleBitmap(dc, kWidth, kHeight);
    HGDIOBJ old = SelectObject(dc, surface);
    std::string body = FirstLines();
    view.Load(PageOf(body), std::string(), "about:blank");
    int n = kLines;
    for (auto _ : state) {
        body += OutputLine(n++);
        OursFrame(view, dc, body);
    }
    SelectObject(dc, old);
    DeleteObject(surface);
    DeleteDC(dc);
    state.SetItemsProcessed(state.iterations());
}

void NullAppendAndShow(benchmark::State& state) {
    // The master style sheet parsed once and the context reused, as litehtml's own hosts do.
    litehtml::context context;
    context.load_master_stylesheet(browser::kMasterStyleSheet);
    NullContainer container;
    std::string body = FirstLines();
    litehtml::document::ptr document =
        litehtml::document::createFromUTF8(PageOf(body).c_str(), &container, &context);
    const litehtml::element::ptr page = document->root()->select_one("body");
    document->render(kWidth);
    int n = kLines;
    for (auto _ : state) {
        const std::string line = OutputLine(n++);
        body += line;  // the page text kept as ours keeps it
        document->append_children_from_utf8(*page, line.c_str());
        document->render(kWidth);
        const int top = std::max(0, document->height() - kHeight);
        const litehtml::position screen(0, 0, kWidth, kHeight);
        document->draw(0, 0, -top, &screen);
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // One frame of ours, by hand, against the 16 ms budget (the median of nine).
    {
        CBrowserView view;
        view.Resize(kWidth, kHeight);
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP surface = CreateCompatibleBitmap(dc, kWidth, kHeight);
        HGDIOBJ old = SelectObject(dc, surface);
        const RECT screen{0, 0, kWidth, kHeight};
        std::string body = FirstLines();
        view.Load(PageOf(body), std::string(), "about:blank");
        view.Paint(dc, screen);
        std::vector<double> frames;
        for (int turn = 0; turn < 9; ++turn) {
            body += OutputLine(kLines + turn);
            const auto start = std::chrono::steady_clock::now();
            OursFrame(view, dc, body);
            frames.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::sort(frames.begin(), frames.end());
        SelectObject(dc, old);
        DeleteObject(surface);
        DeleteDC(dc);
        tarvex_bench::SetGoal("output_page_1000_lines_frame", "goal", 1.0, true);
        tarvex_bench::PrintComparison("output_page_1000_lines_frame", frames[4], "ms", "goal", 16,
                                      "ms");
    }
    tarvex_bench::RegisterInTurns("output_page_1000_lines", {{"ours", OursAppendAndShow},
                                                             {"litehtml_null", NullAppendAndShow}});
    return tarvex_bench::RunComparisons(argc, argv);
}
