/*
 * Serves litehtml's callbacks with the platform's drawing calls: it makes and measures fonts
 * during layout, then paints text, boxes, borders, markers and images into the device context
 * passed to each draw call. Painting shares two pieces of state: the stack of clips, applied at
 * the start of a draw, and a white ground that is held back until something is drawn that does not
 * cover it. Addresses of images and style sheets go through LocalFile, which turns away those that
 * are not local. Images are kept by file path and text widths by font, so repeated layouts and
 * paints reuse them.
 */
#include "browser_container.h"

#include <string>
#include <unordered_map>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

#include "browser_table.h"
#include "browser_text.h"
#include "platform/image_codecs.h"

// litehtml sees a Font only as a number: create_font hands the pointer out and delete_font takes
// it back, so it must live until then.
struct CBrowserContainer::Font {
    HFONT font = nullptr;
    unsigned decoration = 0;
    int ascent = 0;
    int height = 0;
    // Widths of the texts measured in this font: each layout measures every word again, and
    // a page's words repeat. It goes with the font.
    std::unordered_map<std::string, int> widths;
};

namespace {

constexpr int kDefaultFontSize = 12;  // 9 pt at 96 dots per inch
constexpr const char* kDefaultFontName = "Tahoma";
constexpr int kScreenDpi = 96;
constexpr std::size_t kMaxKnownWidths = 65536;  // per font: a page of distinct words stays bounded

COLORREF ColourOf(const litehtml::web_color& c) { return RGB(c.red, c.green, c.blue); }

// True for two or more letters before the first colon, as in "http:" or "about:". A colon after
// any other character, as in "a/b:c", leaves the address a path.
bool HasScheme(const std::string& address) {
    const std::size_t colon = address.find(':');
    if (colon == std::string::npos || colon < 2) return false;  // "C:" is a drive, not a scheme
    return std::all_of(address.begin(), address.begin() + static_cast<long>(colon),
                       [](unsigned char c) { return std::isalpha(c) != 0; });
}

}  // namespace

// A memory context for measuring alone, so layout can run when no paint is under way.
CBrowserContainer::CBrowserContainer() : m_measureDC(CreateCompatibleDC(nullptr)) {}

CBrowserContainer::~CBrowserContainer() {
    if (m_measureDC != nullptr) DeleteDC(m_measureDC);
}

// Negative sizes become 0, so layout never sees a negative width.
void CBrowserContainer::SetClientSize(int width, int height) {
    m_width = std::max(0, width);
    m_height = std::max(0, height);
}

std::string CBrowserContainer::LocalFile(const std::string& address) const {
    std::string path = address;
    if (path.rfind("file://", 0) == 0)
        path = path.substr(7);
    else if (HasScheme(path))
        return {};
    if (path.empty()) return {};
    if (path.front() != '/' && !m_baseFolder.empty())
        path = m_baseFolder + (m_baseFolder.back() == '/' ? "" : "/") + path;
    return path;
}

litehtml::uint_ptr CBrowserContainer::create_font(const litehtml::tchar_t* faceName, int size,
                                                  int weight, litehtml::font_style italic,
                                                  unsigned int decoration,
                                                  litehtml::font_metrics* fm) {
    LOGFONT lf{};
    // A negative height asks for the character height instead of the cell height. The minimum of 1
    // matters because 0 would select a default size.
    lf.lfHeight = -std::max(1, size);
    lf.lfWeight = weight;
    lf.lfItalic = italic == litehtml::fontStyleItalic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // The first face of the list, without quotes.
    std::string face = faceName != nullptr ? faceName : kDefaultFontName;
    // A list such as "'Segoe UI', Arial" is cut at the comma, then loses its quotes and leading
    // spaces, giving Segoe UI. Later faces are not tried.
    face = face.substr(0, face.find(','));
    face.erase(std::remove(face.begin(), face.end(), '"'), face.end());
    face.erase(std::remove(face.begin(), face.end(), '\''), face.end());
    while (!face.empty() && face.front() == ' ') face.erase(face.begin());
    if (face.empty()) face = kDefaultFontName;
    // At most one character less than the field is copied; lf was zeroed, so the name stays
    // NUL-ended.
    face.copy(lf.lfFaceName, sizeof lf.lfFaceName - 1);
    auto font = std::make_unique<Font>();
    font->font = CreateFontIndirect(&lf);
    font->decoration = decoration;
    TEXTMETRIC tm{};
    HGDIOBJ old = SelectObject(m_measureDC, font->font);
    GetTextMetrics(m_measureDC, &tm);
    // The old font goes back in at once, so delete_font never deletes a font that is still
    // selected here.
    SelectObject(m_measureDC, old);
    font->ascent = tm.tmAscent;
    font->height = tm.tmHeight;
    if (fm != nullptr) {
        fm->ascent = tm.tmAscent;
        fm->descent = tm.tmDescent;
        fm->height = tm.tmHeight;
        // An estimate: half the ascent stands for the height of a small x.
        fm->x_height = std::max(1, tm.tmAscent / 2);
        // Spaces need drawing when the text is decorated, or an underline would break between
        // words.
        fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
    }
    // Ownership passes to litehtml until it calls delete_font.
    return reinterpret_cast<litehtml::uint_ptr>(font.release());
}

// Frees the platform font and then the Font with its known widths. A zero handle does nothing.
void CBrowserContainer::delete_font(litehtml::uint_ptr hFont) {
    std::unique_ptr<Font> font(reinterpret_cast<Font*>(hFont));
    if (font && font->font) DeleteObject(font->font);
}

// Looks the text up among the font's known widths and measures it only when it is new. Null text
// or a missing font counts as width 0.
int CBrowserContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    auto* font = reinterpret_cast<Font*>(hFont);
    if (text == nullptr || font == nullptr) return 0;
    auto known = font->widths.find(text);
    if (known != font->widths.end()) return known->second;
    const std::u16string wide = browser::Utf8ToWide(text);
    HGDIOBJ old = SelectObject(m_measureDC, font->font);
    SIZE size{};
    GetTextExtentPoint32W(m_measureDC, reinterpret_cast<LPCWSTR>(wide.c_str()),
                          static_cast<int>(wide.size()), &size);
    SelectObject(m_measureDC, old);
    // Once the table is full, new texts are still measured correctly, just measured again each
    // time.
    if (font->widths.size() < kMaxKnownWidths) font->widths.emplace(text, size.cx);
    return size.cx;
}

// Saves the context and narrows it to the innermost clip. The caller must pass the result to
// RestoreDC, which drops that clip together with the font, colours and modes chosen since.
int CBrowserContainer::BeginDraw(HDC dc) const {
    const int saved = SaveDC(dc);
    if (!m_clips.empty()) {
        const litehtml::position& clip = m_clips.back();
        IntersectClipRect(dc, clip.left(), clip.top(), clip.right(), clip.bottom());
    }
    return saved;
}

// The right and bottom edges are exclusive. Alpha 0 draws nothing; any other alpha is filled
// opaque, because ColourOf drops it.
void CBrowserContainer::FillBox(HDC dc, int left, int top, int right, int bottom,
                                litehtml::web_color colour) const {
    if (colour.alpha == 0 || right <= left || bottom <= top) return;
    const RECT box{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(ColourOf(colour));
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// Paints the held white at most once, as the flag is cleared first. Drawing methods call it before
// BeginDraw: after it, the white would be cut to the current clip and the rest of its rectangle
// left unpainted. Without a context the white stays held.
void CBrowserContainer::FillHeldWhite(HDC dc) {
    if (!m_whiteHeld || dc == nullptr) return;
    m_whiteHeld = false;
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &m_white, white);
    DeleteObject(white);
}

void CBrowserContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                                  litehtml::uint_ptr hFont, litehtml::web_color color,
                                  const litehtml::position& pos) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    const auto* font = reinterpret_cast<const Font*>(hFont);
    if (dc == nullptr || font == nullptr || text == nullptr) return;
    FillHeldWhite(dc);
    const int saved = BeginDraw(dc);
    const std::u16string wide = browser::Utf8ToWide(text);
    SelectObject(dc, font->font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColourOf(color));
    TextOutW(dc, pos.x, pos.y, reinterpret_cast<LPCWSTR>(wide.c_str()),
             static_cast<int>(wide.size()));
    // Layout has normally measured this text in this font already, so the width comes from the
    // table.
    const int width = text_width(text, hFont);
    // The underline is one pixel high, just below the baseline: with y 20 and ascent 11 it fills
    // row 32.
    if (font->decoration & litehtml::font_decoration_underline)
        FillBox(dc, pos.x, pos.y + font->ascent + 1, pos.x + width, pos.y + font->ascent + 2,
                color);
    if (font->decoration & litehtml::font_decoration_linethrough)
        FillBox(dc, pos.x, pos.y + font->height / 2, pos.x + width, pos.y + font->height / 2 + 1,
                color);
    // Also takes the font out of the context, so it can be deleted later.
    RestoreDC(dc, saved);
}

// Multiplies before dividing, so that 9 pt gives 864 / 72 = 12; fractions are cut off, so 10 pt
// gives 13.
int CBrowserContainer::pt_to_px(int pt) const { return pt * kScreenDpi / 72; }
int CBrowserContainer::get_default_font_size() const { return kDefaultFontSize; }
const litehtml::tchar_t* CBrowserContainer::get_default_font_name() const {
    return kDefaultFontName;
}

void CBrowserContainer::draw_list_marker(litehtml::uint_ptr hdc,
                                         const litehtml::list_marker& marker) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    if (dc == nullptr) return;
    FillHeldWhite(dc);
    const int saved = BeginDraw(dc);
    const litehtml::position& p = marker.pos;
    // A circle is an outline with an empty inside. Other marker types are drawn as a filled box.
    if (marker.marker_type == litehtml::list_style_type_circle) {
        HPEN pen = CreatePen(PS_SOLID, 1, ColourOf(marker.color));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Ellipse(dc, p.left(), p.top(), p.right(), p.bottom());
        // The old brush and pen go back first, because a pen must not be deleted while it is
        // selected.
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    } else {
        FillBox(dc, p.left(), p.top(), p.right(), p.bottom(), marker.color);
    }
    RestoreDC(dc, saved);
}

// Loads an image on first use and keeps it; the pointer returned belongs to m_images. Null means
// there is no local file or it did not load.
const tarvex::Image* CBrowserContainer::ImageFor(const std::string& src) {
    const std::string file = LocalFile(src);
    if (file.empty()) return nullptr;
    auto found = m_images.find(file);
    if (found == m_images.end()) {
        auto image = std::make_unique<tarvex::Image>();
        // A failed load is stored as null too, so a missing picture is not read from disk again on
        // each layout and paint.
        if (image->Load(file) != S_OK) image.reset();
        found = m_images.emplace(file, std::move(image)).first;
    }
    return found->second.get();
}

void CBrowserContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) {
    if (src != nullptr) ImageFor(browser::Utf8ToAcp(src));
}

// A missing image reports 0 by 0 and so adds no size of its own.
void CBrowserContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*,
                                       litehtml::size& sz) {
    const tarvex::Image* image = src != nullptr ? ImageFor(browser::Utf8ToAcp(src)) : nullptr;
    sz.width = image != nullptr ? image->GetWidth() : 0;
    sz.height = image != nullptr ? image->GetHeight() : 0;
}

void CBrowserContainer::draw_background(litehtml::uint_ptr hdc,
                                        const litehtml::background_paint& bg) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    if (dc == nullptr) return;
    const litehtml::position& box = bg.clip_box;
    if (m_whiteHeld) {
        // The colour is filled opaque, within the box and the innermost clip: over all of the
        // white's rectangle it leaves nothing of the white to see.
        RECT fill{box.left(), box.top(), box.right(), box.bottom()};
        if (!m_clips.empty()) {
            // Cuts the box to the part that will really be painted; a colour reaching beyond the
            // clip must not count as covering the white.
            const litehtml::position& clip = m_clips.back();
            fill = RECT{std::max(fill.left, clip.left()), std::max(fill.top, clip.top()),
                        std::min(fill.right, clip.right()), std::min(fill.bottom, clip.bottom())};
        }
        // With the white at 0,0 to 800,600, a coloured box of 800 by 900 clipped to 800 by 600
        // covers it, and the white is dropped unpainted. Clipped to 500 wide it does not, so the
        // white is filled first. A background image alone never counts as cover.
        if (bg.color.alpha != 0 && fill.left <= m_white.left && fill.top <= m_white.top &&
            fill.right >= m_white.right && fill.bottom >= m_white.bottom)
            m_whiteHeld = false;
        else
            FillHeldWhite(dc);
    }
    const int saved = BeginDraw(dc);
    // Keeps the image inside the box, since it is drawn at its own position and size and may reach
    // past the edges.
    IntersectClipRect(dc, box.left(), box.top(), box.right(), box.bottom());
    FillBox(dc, box.left(), box.top(), box.right(), box.bottom(), bg.color);
    if (!bg.image.empty()) {
        if (const tarvex::Image* image = ImageFor(browser::Utf8ToAcp(bg.image))) {
            // A size that is not positive falls back to the image's own, separately for width and
            // height.
            const int width = bg.image_size.width > 0 ? bg.image_size.width : image->GetWidth();
            const int height = bg.image_size.height > 0 ? bg.image_size.height : image->GetHeight();
            image->Draw(dc, bg.position_x, bg.position_y, width, height);
        }
    }
    RestoreDC(dc, saved);
}

void CBrowserContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                     const litehtml::position& draw_pos, bool) {
    HDC dc = reinterpret_cast<HDC>(hdc);
    if (dc == nullptr) return;
    FillHeldWhite(dc);
    const int saved = BeginDraw(dc);
    // A border with a width but the style none or hidden must not be painted. The remaining styles
    // are all drawn as solid bars.
    auto visible = [](const litehtml::border& b) {
        return b.width > 0 && b.style != litehtml::border_style_none &&
               b.style != litehtml::border_style_hidden;
    };
    const int l = draw_pos.left(), t = draw_pos.top(), r = draw_pos.right(), b = draw_pos.bottom();
    if (visible(borders.top)) FillBox(dc, l, t, r, t + borders.top.width, borders.top.color);
    if (visible(borders.bottom))
        FillBox(dc, l, b - borders.bottom.width, r, b, borders.bottom.color);
    // The sides run the full height and come after top and bottom, so they own the corners where
    // colours differ.
    if (visible(borders.left)) FillBox(dc, l, t, l + borders.left.width, b, borders.left.color);
    if (visible(borders.right)) FillBox(dc, r - borders.right.width, t, r, b, borders.right.color);
    RestoreDC(dc, saved);
}

void CBrowserContainer::set_caption(const litehtml::tchar_t*) {}
// The page's own base address is ignored; relative addresses resolve against m_baseFolder alone.
void CBrowserContainer::set_base_url(const litehtml::tchar_t*) {}
void CBrowserContainer::link(const std::shared_ptr<litehtml::document>&,
                             const litehtml::element::ptr&) {}

void CBrowserContainer::on_anchor_click(const litehtml::tchar_t* url,
                                        const litehtml::element::ptr&) {
    // The address is handed on in the process code page. Without a handler the click does nothing.
    if (url != nullptr && m_onAnchor) m_onAnchor(browser::Utf8ToAcp(url));
}

void CBrowserContainer::set_cursor(const litehtml::tchar_t* cursor) {
    m_cursor = cursor != nullptr ? cursor : "";
}

// Other transforms, such as capitalize, leave the text as it is.
void CBrowserContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    if (tt == litehtml::text_transform_uppercase)
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (tt == litehtml::text_transform_lowercase)
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void CBrowserContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                                   litehtml::tstring&) {
    // Cleared first, so a sheet that is refused or cannot be read counts as an empty one.
    text.clear();
    const std::string file = LocalFile(browser::Utf8ToAcp(url));
    if (file.empty()) return;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream css;
    css << in.rdbuf();
    // Sheets on disk are taken to be in the process code page, while litehtml works in UTF-8.
    text = browser::AcpToUtf8(css.str());
}

// Rounded corners are ignored: the clip is the plain rectangle. Each call is matched by a
// del_clip.
void CBrowserContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&,
                                 bool, bool) {
    m_clips.push_back(pos);
}

void CBrowserContainer::del_clip() {
    // An unmatched call is harmless, as an empty stack is left alone.
    if (!m_clips.empty()) m_clips.pop_back();
}

void CBrowserContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, m_width, m_height);
}

std::shared_ptr<litehtml::element> CBrowserContainer::create_element(
    const litehtml::tchar_t* tag_name, const litehtml::string_map&,
    const std::shared_ptr<litehtml::document>& doc) {
    // Tables draw only the rows in sight; every other element is litehtml's own.
    if (tag_name != nullptr && std::strcmp(tag_name, "table") == 0)
        return std::make_shared<CBrowserTable>(doc);
    // Null tells litehtml to create the element itself.
    return nullptr;
}

// The client size is reported as the device size too, so media rules on either follow the window
// and not the screen.
void CBrowserContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = m_width;
    media.height = m_height;
    media.device_width = m_width;
    media.device_height = m_height;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = kScreenDpi;
}

void CBrowserContainer::get_language(litehtml::tstring& language,
                                     litehtml::tstring& culture) const {
    language = "en";
    culture.clear();
}
