// Decoders of the stored forms that tarvex-rc writes: little-endian fields, texts as a 16-bit
// byte count and UTF-8 bytes. Every length is checked against what is left.
#include <cstring>

#include "platform/codepage.h"
#include "platform/resources.h"

namespace tarvex::res {
namespace {

class Reader {
public:
    Reader(const void* data, std::size_t size)
        : p_(static_cast<const unsigned char*>(data)), left_(data ? size : 0) {}

    bool u8(BYTE& v) {
        if (left_ < 1) return false;
        v = p_[0];
        skip(1);
        return true;
    }
    bool u16(WORD& v) {
        if (left_ < 2) return false;
        v = static_cast<WORD>(p_[0] | (p_[1] << 8));
        skip(2);
        return true;
    }
    bool i16(short& v) {
        WORD w;
        if (!u16(w)) return false;
        v = static_cast<short>(w);
        return true;
    }
    bool u32(DWORD& v) {
        if (left_ < 4) return false;
        v = static_cast<DWORD>(p_[0]) | (static_cast<DWORD>(p_[1]) << 8) |
            (static_cast<DWORD>(p_[2]) << 16) | (static_cast<DWORD>(p_[3]) << 24);
        skip(4);
        return true;
    }
    // A text, converted to the process code page.
    bool text(std::string& out) {
        WORD n;
        if (!u16(n) || left_ < n) return false;
        out = tarvex::from_utf8(std::string_view(reinterpret_cast<const char*>(p_), n));
        skip(n);
        return true;
    }
    bool done() const { return left_ == 0; }

private:
    void skip(std::size_t n) {
        p_ += n;
        left_ -= n;
    }
    const unsigned char* p_;
    std::size_t left_;
};

constexpr WORD kDialogVersion = 1;
constexpr WORD kMenuVersion = 1;
constexpr int kMaxMenuDepth = 16;

bool read_menu_items(Reader& r, std::vector<MenuItem>& items, int depth) {
    if (depth > kMaxMenuDepth) return false;
    WORD count;
    if (!r.u16(count)) return false;
    items.clear();
    for (WORD i = 0; i < count; ++i) {
        MenuItem item;
        DWORD id;
        if (!r.u16(item.flags) || !r.u32(id) || !r.text(item.text)) return false;
        item.id = id;
        if ((item.flags & kMenuPopup) && !read_menu_items(r, item.children, depth + 1))
            return false;
        items.push_back(std::move(item));
    }
    return true;
}

}  // namespace

bool decode_dialog(const void* data, std::size_t size, DialogTemplate& out) {
    Reader r(data, size);
    WORD version, count;
    BYTE has_font;
    out = DialogTemplate{};
    if (!r.u16(version) || version != kDialogVersion) return false;
    if (!r.u32(out.style) || !r.u32(out.ex_style) || !r.i16(out.x) || !r.i16(out.y) ||
        !r.i16(out.cx) || !r.i16(out.cy) || !r.text(out.menu) || !r.text(out.class_name) ||
        !r.text(out.caption) || !r.u8(has_font) || !r.u16(out.point_size) || !r.u16(out.weight) ||
        !r.u8(out.italic) || !r.u8(out.charset) || !r.text(out.face) || !r.u16(count))
        return false;
    out.has_font = has_font != 0;
    out.items.reserve(count);
    for (WORD i = 0; i < count; ++i) {
        DialogItem item;
        DWORD id;
        if (!r.u32(item.style) || !r.u32(item.ex_style) || !r.u32(id) || !r.i16(item.x) ||
            !r.i16(item.y) || !r.i16(item.cx) || !r.i16(item.cy) || !r.text(item.class_name) ||
            !r.text(item.text))
            return false;
        item.id = static_cast<int>(id);
        out.items.push_back(std::move(item));
    }
    return r.done();
}

bool decode_menu(const void* data, std::size_t size, MenuTemplate& out) {
    Reader r(data, size);
    WORD version;
    out = MenuTemplate{};
    if (!r.u16(version) || version != kMenuVersion) return false;
    return read_menu_items(r, out.items, 0) && r.done();
}

bool decode_accelerators(const void* data, std::size_t size, std::vector<Accelerator>& out) {
    Reader r(data, size);
    WORD count;
    out.clear();
    if (!r.u16(count)) return false;
    for (WORD i = 0; i < count; ++i) {
        Accelerator a;
        if (!r.u8(a.flags) || !r.u16(a.key) || !r.u16(a.command)) return false;
        out.push_back(a);
    }
    return r.done();
}

}  // namespace tarvex::res
