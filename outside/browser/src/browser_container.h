// CBrowserContainer: what litehtml asks of its host, answered with the platform's graphics: fonts
// made by face, size, weight and style (measured on a memory device context), text drawn as
// UTF-16, images decoded from local files beside the page, borders and backgrounds as filled
// rectangles, and a clip stack applied around every drawing call. It fetches nothing from the
// network: a source that is not a local file draws as nothing.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <litehtml.h>

#include "platform/gdi.h"

namespace tarvex {
class Image;
}

class CBrowserContainer : public litehtml::document_container {
public:
    CBrowserContainer();
    ~CBrowserContainer();
    CBrowserContainer(const CBrowserContainer&) = delete;
    CBrowserContainer& operator=(const CBrowserContainer&) = delete;

    // The size of the view the page is laid out in.
    void SetClientSize(int width, int height);
    // The folder that relative image and style sheet addresses resolve against.
    void SetBaseFolder(std::string folder) { m_baseFolder = std::move(folder); }
    // Called with a link's address when it is clicked (after the mouse button came up).
    void SetAnchorClick(std::function<void(const std::string&)> onClick) {
        m_onAnchor = std::move(onClick);
    }
    const std::string& Cursor() const { return m_cursor; }
    // The local file an address names ("file://" or a path, relative ones below the base
    // folder); empty when it names none.
    std::string LocalFile(const std::string& address) const;

    // A paint's white ground for `rect` (device coordinates), held until something is drawn:
    // filled just before it, unless it is a colour filling all of `rect` (the page's own
    // background), which takes its place. Each pixel ends as white filled first would leave it.
    void HoldWhite(const RECT& rect) {
        m_white = rect;
        m_whiteHeld = true;
    }
    // Fills the held white, if still held, into `dc`.
    void FillHeldWhite(HDC dc);

    // litehtml's host interface.
    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                   litehtml::font_style italic, unsigned int decoration,
                                   litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                    bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                        litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                      const litehtml::position& draw_pos, bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc,
              const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                    litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius,
                  bool valid_x, bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(
        const litehtml::tchar_t* tag_name, const litehtml::string_map& attributes,
        const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    struct Font;
    // Saves the context's state and applies the innermost clip; RestoreDC undoes it.
    int BeginDraw(HDC dc) const;
    void FillBox(HDC dc, int left, int top, int right, int bottom,
                 litehtml::web_color colour) const;
    const tarvex::Image* ImageFor(const std::string& src);

    HDC m_measureDC = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::string m_baseFolder;
    std::string m_cursor;
    std::function<void(const std::string&)> m_onAnchor;
    std::vector<litehtml::position> m_clips;
    RECT m_white{};  // the paint's white ground while held
    bool m_whiteHeld = false;
    std::map<std::string, std::unique_ptr<tarvex::Image>> m_images;  // by local file
};
