#include "rc_compiler.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>

namespace tarvex::rc {
namespace {

// ---- Constants the scripts may name ----------------------------------------------------------

const std::unordered_map<std::string, long long>& builtin_constants() {
    static const std::unordered_map<std::string, long long> table = {
        // Window styles.
        {"WS_OVERLAPPED", 0x00000000},
        {"WS_POPUP", 0x80000000},
        {"WS_CHILD", 0x40000000},
        {"WS_MINIMIZE", 0x20000000},
        {"WS_VISIBLE", 0x10000000},
        {"WS_DISABLED", 0x08000000},
        {"WS_CLIPSIBLINGS", 0x04000000},
        {"WS_CLIPCHILDREN", 0x02000000},
        {"WS_MAXIMIZE", 0x01000000},
        {"WS_CAPTION", 0x00C00000},
        {"WS_BORDER", 0x00800000},
        {"WS_DLGFRAME", 0x00400000},
        {"WS_VSCROLL", 0x00200000},
        {"WS_HSCROLL", 0x00100000},
        {"WS_SYSMENU", 0x00080000},
        {"WS_THICKFRAME", 0x00040000},
        {"WS_GROUP", 0x00020000},
        {"WS_TABSTOP", 0x00010000},
        {"WS_MINIMIZEBOX", 0x00020000},
        {"WS_MAXIMIZEBOX", 0x00010000},
        {"WS_OVERLAPPEDWINDOW", 0x00CF0000},
        {"WS_POPUPWINDOW", 0x80880000},
        {"WS_CHILDWINDOW", 0x40000000},
        {"WS_SIZEBOX", 0x00040000},
        // Extended window styles.
        {"WS_EX_DLGMODALFRAME", 0x1},
        {"WS_EX_NOPARENTNOTIFY", 0x4},
        {"WS_EX_TOPMOST", 0x8},
        {"WS_EX_ACCEPTFILES", 0x10},
        {"WS_EX_TRANSPARENT", 0x20},
        {"WS_EX_TOOLWINDOW", 0x80},
        {"WS_EX_WINDOWEDGE", 0x100},
        {"WS_EX_CLIENTEDGE", 0x200},
        {"WS_EX_CONTEXTHELP", 0x400},
        {"WS_EX_RIGHT", 0x1000},
        {"WS_EX_LEFT", 0},
        {"WS_EX_CONTROLPARENT", 0x10000},
        {"WS_EX_STATICEDGE", 0x20000},
        {"WS_EX_APPWINDOW", 0x40000},
        {"WS_EX_LAYERED", 0x80000},
        // Dialog styles.
        {"DS_ABSALIGN", 0x1},
        {"DS_SYSMODAL", 0x2},
        {"DS_3DLOOK", 0x4},
        {"DS_FIXEDSYS", 0x8},
        {"DS_NOFAILCREATE", 0x10},
        {"DS_LOCALEDIT", 0x20},
        {"DS_SETFONT", 0x40},
        {"DS_MODALFRAME", 0x80},
        {"DS_NOIDLEMSG", 0x100},
        {"DS_SETFOREGROUND", 0x200},
        {"DS_CONTROL", 0x400},
        {"DS_CENTER", 0x800},
        {"DS_CENTERMOUSE", 0x1000},
        {"DS_CONTEXTHELP", 0x2000},
        {"DS_SHELLFONT", 0x48},
        // Statics.
        {"SS_LEFT", 0x0},
        {"SS_CENTER", 0x1},
        {"SS_RIGHT", 0x2},
        {"SS_ICON", 0x3},
        {"SS_BLACKRECT", 0x4},
        {"SS_GRAYRECT", 0x5},
        {"SS_WHITERECT", 0x6},
        {"SS_BLACKFRAME", 0x7},
        {"SS_GRAYFRAME", 0x8},
        {"SS_WHITEFRAME", 0x9},
        {"SS_SIMPLE", 0xB},
        {"SS_LEFTNOWORDWRAP", 0xC},
        {"SS_OWNERDRAW", 0xD},
        {"SS_BITMAP", 0xE},
        {"SS_ETCHEDHORZ", 0x10},
        {"SS_ETCHEDVERT", 0x11},
        {"SS_ETCHEDFRAME", 0x12},
        {"SS_NOPREFIX", 0x80},
        {"SS_NOTIFY", 0x100},
        {"SS_CENTERIMAGE", 0x200},
        {"SS_SUNKEN", 0x1000},
        // Buttons.
        {"BS_PUSHBUTTON", 0x0},
        {"BS_DEFPUSHBUTTON", 0x1},
        {"BS_CHECKBOX", 0x2},
        {"BS_AUTOCHECKBOX", 0x3},
        {"BS_RADIOBUTTON", 0x4},
        {"BS_3STATE", 0x5},
        {"BS_AUTO3STATE", 0x6},
        {"BS_GROUPBOX", 0x7},
        {"BS_USERBUTTON", 0x8},
        {"BS_AUTORADIOBUTTON", 0x9},
        {"BS_PUSHBOX", 0xA},
        {"BS_OWNERDRAW", 0xB},
        {"BS_LEFTTEXT", 0x20},
        {"BS_ICON", 0x40},
        {"BS_BITMAP", 0x80},
        {"BS_LEFT", 0x100},
        {"BS_RIGHT", 0x200},
        {"BS_CENTER", 0x300},
        {"BS_TOP", 0x400},
        {"BS_BOTTOM", 0x800},
        {"BS_VCENTER", 0xC00},
        {"BS_PUSHLIKE", 0x1000},
        {"BS_MULTILINE", 0x2000},
        {"BS_NOTIFY", 0x4000},
        {"BS_FLAT", 0x8000},
        // Edits.
        {"ES_LEFT", 0x0},
        {"ES_CENTER", 0x1},
        {"ES_RIGHT", 0x2},
        {"ES_MULTILINE", 0x4},
        {"ES_UPPERCASE", 0x8},
        {"ES_LOWERCASE", 0x10},
        {"ES_PASSWORD", 0x20},
        {"ES_AUTOVSCROLL", 0x40},
        {"ES_AUTOHSCROLL", 0x80},
        {"ES_NOHIDESEL", 0x100},
        {"ES_OEMCONVERT", 0x400},
        {"ES_READONLY", 0x800},
        {"ES_WANTRETURN", 0x1000},
        {"ES_NUMBER", 0x2000},
        // Combo and list boxes.
        {"CBS_SIMPLE", 0x1},
        {"CBS_DROPDOWN", 0x2},
        {"CBS_DROPDOWNLIST", 0x3},
        {"CBS_OWNERDRAWFIXED", 0x10},
        {"CBS_OWNERDRAWVARIABLE", 0x20},
        {"CBS_AUTOHSCROLL", 0x40},
        {"CBS_OEMCONVERT", 0x80},
        {"CBS_SORT", 0x100},
        {"CBS_HASSTRINGS", 0x200},
        {"CBS_NOINTEGRALHEIGHT", 0x400},
        {"CBS_DISABLENOSCROLL", 0x800},
        {"CBS_UPPERCASE", 0x2000},
        {"CBS_LOWERCASE", 0x4000},
        {"LBS_NOTIFY", 0x1},
        {"LBS_SORT", 0x2},
        {"LBS_NOREDRAW", 0x4},
        {"LBS_MULTIPLESEL", 0x8},
        {"LBS_OWNERDRAWFIXED", 0x10},
        {"LBS_OWNERDRAWVARIABLE", 0x20},
        {"LBS_HASSTRINGS", 0x40},
        {"LBS_USETABSTOPS", 0x80},
        {"LBS_NOINTEGRALHEIGHT", 0x100},
        {"LBS_MULTICOLUMN", 0x200},
        {"LBS_WANTKEYBOARDINPUT", 0x400},
        {"LBS_EXTENDEDSEL", 0x800},
        {"LBS_DISABLENOSCROLL", 0x1000},
        {"LBS_NODATA", 0x2000},
        {"LBS_NOSEL", 0x4000},
        {"LBS_STANDARD", 0xA00003},
        // Scroll bars and common controls.
        {"SBS_HORZ", 0x0},
        {"SBS_VERT", 0x1},
        {"LVS_ICON", 0x0},
        {"LVS_REPORT", 0x1},
        {"LVS_SMALLICON", 0x2},
        {"LVS_LIST", 0x3},
        {"LVS_SINGLESEL", 0x4},
        {"LVS_SHOWSELALWAYS", 0x8},
        {"LVS_SORTASCENDING", 0x10},
        {"LVS_SORTDESCENDING", 0x20},
        {"LVS_OWNERDRAWFIXED", 0x400},
        {"LVS_OWNERDATA", 0x1000},
        {"LVS_NOCOLUMNHEADER", 0x4000},
        {"LVS_NOSORTHEADER", 0x8000},
        {"TVS_HASBUTTONS", 0x1},
        {"TVS_HASLINES", 0x2},
        {"TVS_LINESATROOT", 0x4},
        {"TVS_EDITLABELS", 0x8},
        {"TVS_SHOWSELALWAYS", 0x20},
        {"TVS_CHECKBOXES", 0x100},
        {"TVS_FULLROWSELECT", 0x1000},
        {"UDS_WRAP", 0x1},
        {"UDS_SETBUDDYINT", 0x2},
        {"UDS_ALIGNRIGHT", 0x4},
        {"UDS_ALIGNLEFT", 0x8},
        {"UDS_AUTOBUDDY", 0x10},
        {"UDS_ARROWKEYS", 0x20},
        {"UDS_HORZ", 0x40},
        {"UDS_NOTHOUSANDS", 0x80},
        {"TBS_HORZ", 0x0},
        {"TBS_AUTOTICKS", 0x1},
        {"TBS_VERT", 0x2},
        {"TBS_NOTICKS", 0x10},
        {"TCS_BUTTONS", 0x100},
        {"TCS_MULTILINE", 0x200},
        {"PBS_SMOOTH", 0x1},
        // Dialog command ids.
        {"IDOK", 1},
        {"IDCANCEL", 2},
        {"IDABORT", 3},
        {"IDRETRY", 4},
        {"IDIGNORE", 5},
        {"IDYES", 6},
        {"IDNO", 7},
        {"IDCLOSE", 8},
        {"IDHELP", 9},
        {"IDC_STATIC", -1},
        // Virtual keys.
        {"VK_BACK", 0x08},
        {"VK_TAB", 0x09},
        {"VK_RETURN", 0x0D},
        {"VK_SHIFT", 0x10},
        {"VK_CONTROL", 0x11},
        {"VK_MENU", 0x12},
        {"VK_PAUSE", 0x13},
        {"VK_ESCAPE", 0x1B},
        {"VK_SPACE", 0x20},
        {"VK_PRIOR", 0x21},
        {"VK_NEXT", 0x22},
        {"VK_END", 0x23},
        {"VK_HOME", 0x24},
        {"VK_LEFT", 0x25},
        {"VK_UP", 0x26},
        {"VK_RIGHT", 0x27},
        {"VK_DOWN", 0x28},
        {"VK_INSERT", 0x2D},
        {"VK_DELETE", 0x2E},
        {"VK_F1", 0x70},
        {"VK_F2", 0x71},
        {"VK_F3", 0x72},
        {"VK_F4", 0x73},
        {"VK_F5", 0x74},
        {"VK_F6", 0x75},
        {"VK_F7", 0x76},
        {"VK_F8", 0x77},
        {"VK_F9", 0x78},
        {"VK_F10", 0x79},
        {"VK_F11", 0x7A},
        {"VK_F12", 0x7B},
        // Languages.
        {"LANG_NEUTRAL", 0x00},
        {"LANG_CHINESE", 0x04},
        {"LANG_ENGLISH", 0x09},
        {"SUBLANG_NEUTRAL", 0x00},
        {"SUBLANG_DEFAULT", 0x01},
        {"SUBLANG_ENGLISH_US", 0x01},
        {"SUBLANG_CHINESE_SIMPLIFIED", 0x02},
    };
    return table;
}

constexpr long long kWsChild = 0x40000000, kWsVisible = 0x10000000, kWsTabstop = 0x00010000,
                    kWsGroup = 0x00020000, kWsBorder = 0x00800000, kWsPopup = 0x80000000,
                    kWsSysmenu = 0x00080000, kWsCaption = 0x00C00000, kDsSetfont = 0x40;

// ---- Tokens ----------------------------------------------------------------------------------

enum class Tok { Ident, Number, String, Punct, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;  // identifier, string contents, or the punctuation character
    long long value = 0;
    int line = 0;
};

std::string read_file(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ok = false;
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    ok = true;
    return s.str();
}

std::string folder_of(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

bool ends_with(const std::string& s, const char* tail) {
    std::size_t n = std::strlen(tail);
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Turns one script (or header) into tokens, running its preprocessor lines as it goes.
class Lexer {
public:
    Lexer(Compiler& compiler, std::string path, const std::string& text, int depth)
        : c_(compiler), path_(std::move(path)), s_(text), depth_(depth) {}

    // Headers (.h, .hpp, .hh) contribute only their #define and #include lines.
    std::vector<Token> run(bool header_only) {
        std::vector<Token> out;
        bool line_start = true;
        while (pos_ < s_.size()) {
            char ch = s_[pos_];
            if (ch == '\n') {
                ++line_;
                ++pos_;
                line_start = true;
                continue;
            }
            if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v') {
                ++pos_;
                continue;
            }
            if (ch == '/' && peek(1) == '/') {
                skip_line();
                continue;
            }
            if (ch == '/' && peek(1) == '*') {
                skip_block_comment();
                continue;
            }
            if (ch == '#' && line_start) {
                directive(out);
                continue;
            }
            line_start = false;
            if (header_only) {
                skip_line();
                continue;
            }
            if (ch == '"') {
                out.push_back(string_token());
            } else if (std::isdigit(static_cast<unsigned char>(ch))) {
                out.push_back(number_token());
            } else if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '_') {
                Token t{Tok::Ident, {}, 0, line_};
                while (pos_ < s_.size() &&
                       (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
                    t.text += s_[pos_++];
                out.push_back(t);
            } else if (std::strchr(",|()+-~{}&", ch)) {
                out.push_back(Token{Tok::Punct, std::string(1, ch), 0, line_});
                ++pos_;
            } else {
                fail(std::string("unexpected character '") + ch + "'");
            }
        }
        out.push_back(Token{Tok::End, {}, 0, line_});
        return out;
    }

private:
    [[noreturn]] void fail(const std::string& what) { throw CompileError(path_, line_, what); }

    char peek(std::size_t ahead) const {
        return pos_ + ahead < s_.size() ? s_[pos_ + ahead] : '\0';
    }

    void skip_line() {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
    }

    void skip_block_comment() {
        int start = line_;
        pos_ += 2;
        while (pos_ < s_.size() && !(s_[pos_] == '*' && peek(1) == '/')) {
            if (s_[pos_] == '\n') ++line_;
            ++pos_;
        }
        if (pos_ >= s_.size()) throw CompileError(path_, start, "comment not closed");
        pos_ += 2;
    }

    Token string_token() {
        Token t{Tok::String, {}, 0, line_};
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size() || s_[pos_] == '\n') fail("string not closed on its line");
            char ch = s_[pos_++];
            if (ch == '"') {
                if (peek(0) == '"') {  // "" stands for one quote
                    t.text += '"';
                    ++pos_;
                    continue;
                }
                break;
            }
            if (ch != '\\') {
                t.text += ch;
                continue;
            }
            if (pos_ >= s_.size()) fail("string not closed");
            char e = s_[pos_++];
            switch (e) {
                case 'n':
                    t.text += '\n';
                    break;
                case 't':
                    t.text += '\t';
                    break;
                case 'r':
                    t.text += '\r';
                    break;
                case 'a':
                    t.text += '\a';
                    break;
                case '0':
                    t.text += '\0';
                    break;
                case '\\':
                    t.text += '\\';
                    break;
                case '"':
                    t.text += '"';
                    break;
                case 'x': {
                    int v = 0, digits = 0;
                    while (digits < 2 && std::isxdigit(static_cast<unsigned char>(peek(0)))) {
                        char d = s_[pos_++];
                        v = v * 16 + (std::isdigit(static_cast<unsigned char>(d))
                                          ? d - '0'
                                          : (std::tolower(d) - 'a' + 10));
                        ++digits;
                    }
                    if (digits == 0) fail("\\x needs hex digits");
                    t.text += static_cast<char>(v);
                    break;
                }
                default:
                    fail(std::string("unknown escape \\") + e);
            }
        }
        return t;
    }

    Token number_token() {
        Token t{Tok::Number, {}, 0, line_};
        std::size_t start = pos_;
        int base = 10;
        if (s_[pos_] == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            base = 16;
            pos_ += 2;
        }
        unsigned long long v = 0;
        std::size_t digits = 0;
        while (pos_ < s_.size()) {
            char d = s_[pos_];
            int n;
            if (std::isdigit(static_cast<unsigned char>(d)))
                n = d - '0';
            else if (base == 16 && std::isxdigit(static_cast<unsigned char>(d)))
                n = std::tolower(d) - 'a' + 10;
            else
                break;
            if (n >= base) break;
            v = v * static_cast<unsigned>(base) + static_cast<unsigned>(n);
            if (v > 0xFFFFFFFFull) fail("number too large");
            ++digits;
            ++pos_;
        }
        if (digits == 0) fail("malformed number");
        while (pos_ < s_.size() &&
               (s_[pos_] == 'L' || s_[pos_] == 'l' || s_[pos_] == 'U' || s_[pos_] == 'u'))
            ++pos_;
        if (pos_ < s_.size() &&
            (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
            fail("malformed number '" + s_.substr(start, pos_ - start + 1) + "'");
        t.value = static_cast<long long>(v);
        return t;
    }

    void directive(std::vector<Token>& out) {
        std::size_t end = s_.find('\n', pos_);
        if (end == std::string::npos) end = s_.size();
        std::string line = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end;
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "define") {
            std::string name;
            in >> name;
            if (name.empty() || name.find('(') != std::string::npos)
                return;  // function-like: not ours
            std::string rest;
            std::getline(in, rest);
            auto comment = rest.find("//");
            if (comment != std::string::npos) rest.erase(comment);
            long long value = 1;
            if (rest.find_first_not_of(" \t\r") != std::string::npos) {
                // Evaluate with the defines seen so far; a value that is not an integer
                // expression (a text, a cast) is simply not a resource id.
                try {
                    Lexer sub(c_, path_, rest, depth_);
                    sub.line_ = line_;
                    std::vector<Token> toks = sub.run(false);
                    std::size_t i = 0;
                    if (!evaluate(toks, i, value) || toks[i].kind != Tok::End) return;
                } catch (const CompileError&) {
                    return;
                }
            }
            c_.defines()[name] = value;
        } else if (word == "include") {
            std::string rest;
            std::getline(in, rest);
            auto open = rest.find_first_of("\"<");
            char close_ch = open != std::string::npos && rest[open] == '<' ? '>' : '"';
            auto close =
                open == std::string::npos ? std::string::npos : rest.find(close_ch, open + 1);
            if (close == std::string::npos) fail("#include needs a file name in quotes");
            include(rest.substr(open + 1, close - open - 1), out);
        }
        // #pragma, #if and friends are ignored: scripts have no conditional parts.
    }

    bool evaluate(const std::vector<Token>& toks, std::size_t& i, long long& value);

    void include(const std::string& name, std::vector<Token>& out) {
        if (depth_ > 16) fail("#include nested too deeply");
        std::vector<std::string> candidates{folder_of(path_) + "/" + name};
        for (const auto& dir : c_.options().include_dirs) candidates.push_back(dir + "/" + name);
        for (const auto& candidate : candidates) {
            bool ok;
            std::string text = read_file(candidate, ok);
            if (!ok) continue;
            c_.note_input(candidate);
            bool header =
                ends_with(name, ".h") || ends_with(name, ".hpp") || ends_with(name, ".hh");
            if (header) {
                Lexer(c_, candidate, text, depth_ + 1).run(true);
            } else {
                // An included script: compile it in place as a statement list of its own.
                c_.compile_text(candidate, text);
            }
            return;
        }
        // Platform headers named by classic scripts carry nothing a script needs.
        if (name == "windows.h" || name == "winres.h" || name == "afxres.h" || name == "commctrl.h")
            return;
        fail("cannot find included file \"" + name + "\"");
        (void)out;
    }

    Compiler& c_;
    std::string path_;
    const std::string& s_;
    std::size_t pos_ = 0;
    int line_ = 1;
    int depth_;
};

// Used by #define values, which have no access to the parser: numbers and known names joined
// by | + - & ~ and parentheses.
bool Lexer::evaluate(const std::vector<Token>& toks, std::size_t& i, long long& value) {
    auto primary = [&](auto& self, long long& v) -> bool {
        const Token& t = toks[i];
        if (t.kind == Tok::Number) {
            v = t.value;
            ++i;
            return true;
        }
        if (t.kind == Tok::Ident) {
            auto d = c_.defines().find(t.text);
            if (d != c_.defines().end()) {
                v = d->second;
            } else {
                auto b = builtin_constants().find(t.text);
                if (b == builtin_constants().end()) return false;
                v = b->second;
            }
            ++i;
            return true;
        }
        if (t.kind == Tok::Punct && (t.text == "~" || t.text == "-")) {
            ++i;
            if (!self(self, v)) return false;
            v = t.text == "~" ? ~v : -v;
            return true;
        }
        if (t.kind == Tok::Punct && t.text == "(") {
            ++i;
            if (!evaluate(toks, i, v) || toks[i].kind != Tok::Punct || toks[i].text != ")")
                return false;
            ++i;
            return true;
        }
        return false;
    };
    if (!primary(primary, value)) return false;
    while (toks[i].kind == Tok::Punct && (toks[i].text == "|" || toks[i].text == "+" ||
                                          toks[i].text == "-" || toks[i].text == "&")) {
        std::string op = toks[i].text;
        ++i;
        long long rhs;
        if (!primary(primary, rhs)) return false;
        value = op == "|"   ? (value | rhs)
                : op == "+" ? value + rhs
                : op == "-" ? value - rhs
                            : (value & rhs);
    }
    return true;
}

// ---- Byte writer of the stored forms ---------------------------------------------------------

class Bytes {
public:
    void u8(unsigned v) { b_.push_back(static_cast<unsigned char>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void u32(unsigned long long v) {
        u16(static_cast<unsigned>(v & 0xFFFF));
        u16(static_cast<unsigned>((v >> 16) & 0xFFFF));
    }
    void text(const std::string& s) {
        u16(static_cast<unsigned>(s.size()));
        b_.insert(b_.end(), s.begin(), s.end());
    }
    std::vector<unsigned char>& data() { return b_; }

private:
    std::vector<unsigned char> b_;
};

// ---- Parser -----------------------------------------------------------------------------------

struct ControlKind {
    const char* keyword;
    bool has_text;
    const char* class_name;
    long long style;  // besides WS_CHILD | WS_VISIBLE
};

const ControlKind kControlKinds[] = {
    {"LTEXT", true, "Static", 0x0 | kWsGroup},
    {"RTEXT", true, "Static", 0x2 | kWsGroup},
    {"CTEXT", true, "Static", 0x1 | kWsGroup},
    {"PUSHBUTTON", true, "Button", 0x0 | kWsTabstop},
    {"DEFPUSHBUTTON", true, "Button", 0x1 | kWsTabstop},
    {"CHECKBOX", true, "Button", 0x2 | kWsTabstop},
    {"AUTOCHECKBOX", true, "Button", 0x3 | kWsTabstop},
    {"RADIOBUTTON", true, "Button", 0x4},
    {"AUTORADIOBUTTON", true, "Button", 0x9},
    {"STATE3", true, "Button", 0x5 | kWsTabstop},
    {"AUTO3STATE", true, "Button", 0x6 | kWsTabstop},
    {"GROUPBOX", true, "Button", 0x7},
    {"EDITTEXT", false, "Edit", 0x0 | kWsBorder | kWsTabstop},
    {"COMBOBOX", false, "ComboBox", 0x1 | kWsTabstop},
    {"LISTBOX", false, "ListBox", 0x1 | kWsBorder},
    {"SCROLLBAR", false, "ScrollBar", 0x0},
};

class Parser {
public:
    Parser(Compiler& c, std::string path, std::vector<Token> toks)
        : c_(c), path_(std::move(path)), t_(std::move(toks)) {}

    void run() {
        while (cur().kind != Tok::End) statement();
    }

private:
    const Token& cur() const { return t_[i_]; }
    const Token& next() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }
    [[noreturn]] void fail(const std::string& what) const {
        throw CompileError(path_, cur().line, what);
    }
    [[noreturn]] void fail_at(int line, const std::string& what) const {
        throw CompileError(path_, line, what);
    }

    std::string describe(const Token& t) const {
        switch (t.kind) {
            case Tok::Ident:
                return "'" + t.text + "'";
            case Tok::Number:
                return "number " + std::to_string(t.value);
            case Tok::String:
                return "text \"" + t.text + "\"";
            case Tok::Punct:
                return "'" + t.text + "'";
            case Tok::End:
                return "end of file";
        }
        return "?";
    }

    bool is_punct(const char* p) const { return cur().kind == Tok::Punct && cur().text == p; }
    bool is_word(const char* w) const { return cur().kind == Tok::Ident && cur().text == w; }
    bool accept_punct(const char* p) {
        if (!is_punct(p)) return false;
        ++i_;
        return true;
    }
    void expect_comma() {
        if (!accept_punct(",")) fail("expected ',' but found " + describe(cur()));
    }
    bool is_begin() const { return is_word("BEGIN") || is_punct("{"); }
    bool is_end() const { return is_word("END") || is_punct("}"); }
    void expect_begin() {
        if (!is_begin()) fail("expected BEGIN but found " + describe(cur()));
        ++i_;
    }

    bool known(const std::string& name, long long& v) const {
        auto d = c_.defines().find(name);
        if (d != c_.defines().end()) {
            v = d->second;
            return true;
        }
        auto b = builtin_constants().find(name);
        if (b != builtin_constants().end()) {
            v = b->second;
            return true;
        }
        return false;
    }

    // expression: unary (('|' | '+' | '-' | '&') unary)*
    long long expr() {
        long long v = unary();
        while (is_punct("|") || is_punct("+") || is_punct("-") || is_punct("&")) {
            std::string op = next().text;
            long long rhs = unary();
            v = op == "|" ? (v | rhs) : op == "+" ? v + rhs : op == "-" ? v - rhs : (v & rhs);
        }
        return v;
    }

    long long unary() {
        const Token& t = cur();
        if (t.kind == Tok::Number) {
            ++i_;
            return t.value;
        }
        if (t.kind == Tok::Ident) {
            long long v;
            if (!known(t.text, v)) fail("unknown name '" + t.text + "'");
            ++i_;
            return v;
        }
        if (accept_punct("~")) return ~unary();
        if (accept_punct("-")) return -unary();
        if (accept_punct("(")) {
            long long v = expr();
            if (!accept_punct(")")) fail("expected ')' but found " + describe(cur()));
            return v;
        }
        fail("expected a number but found " + describe(t));
    }

    // A style list: bits OR'ed onto `base`; "NOT x" clears x.
    long long style(long long base) {
        long long v = base;
        for (;;) {
            if (is_word("NOT")) {
                ++i_;
                v &= ~unary();
            } else {
                long long bits = unary();
                while (is_punct("+")) {
                    ++i_;
                    bits += unary();
                }
                v |= bits;
            }
            if (!accept_punct("|")) break;
        }
        return v;
    }

    long long int_in(long long lo, long long hi, const char* what) {
        int line = cur().line;
        long long v = expr();
        if (v < lo || v > hi)
            fail_at(line, std::string(what) + " " + std::to_string(v) + " is out of range " +
                              std::to_string(lo) + ".." + std::to_string(hi));
        return v;
    }

    std::string text(const char* what) {
        if (cur().kind != Tok::String)
            fail(std::string("expected ") + what + " in quotes but found " + describe(cur()));
        return next().text;
    }

    void statement() {
        if (is_word("LANGUAGE")) {
            ++i_;
            language_ = language_value();
            return;
        }
        if (is_word("STRINGTABLE")) {
            string_table();
            return;
        }
        // name TYPE ...
        const Token name = next();
        if (name.kind == Tok::Punct || name.kind == Tok::End)
            fail_at(name.line, "expected a resource name but found " + describe(name));
        Resource r;
        r.language = language_;
        if (name.kind == Tok::String) {
            r.name_is_id = false;
            r.name_text = upper(name.text);
        } else {
            long long v = name.value;
            if (name.kind == Tok::Number || known(name.text, v)) {
                if (v < 1 || v > 0xFFFF)
                    fail_at(name.line,
                            "resource id " + std::to_string(v) + " is out of range 1..65535");
                r.name_id = static_cast<std::uint16_t>(v);
            } else {
                r.name_is_id = false;
                r.name_text = upper(name.text);
            }
        }
        const Token type = next();
        int line = type.line;
        if (type.kind == Tok::Ident && (type.text == "DIALOG" || type.text == "DIALOGEX")) {
            skip_memory_options();
            r.type_id = 5;
            r.data = dialog();
        } else if (type.kind == Tok::Ident && type.text == "MENU") {
            skip_memory_options();
            r.type_id = 4;
            r.data = menu();
        } else if (type.kind == Tok::Ident && type.text == "ACCELERATORS") {
            skip_memory_options();
            r.type_id = 9;
            r.data = accelerators();
        } else if (type.kind == Tok::Ident &&
                   (type.text == "MENUEX" || type.text == "VERSIONINFO" || type.text == "DLGINIT" ||
                    type.text == "TOOLBAR" || type.text == "TEXTINCLUDE")) {
            fail_at(line, type.text + " resources are not supported");
        } else if (type.kind == Tok::Ident || type.kind == Tok::String ||
                   type.kind == Tok::Number) {
            if (type.kind == Tok::Ident && type.text == "ICON")
                r.type_id = 14;
            else if (type.kind == Tok::Ident && type.text == "CURSOR")
                r.type_id = 12;
            else if (type.kind == Tok::Ident && type.text == "BITMAP")
                r.type_id = 2;
            else if (type.kind == Tok::Ident && type.text == "RCDATA")
                r.type_id = 10;
            else if (type.kind == Tok::Number) {
                if (type.value < 1 || type.value > 0xFFFF)
                    fail_at(line, "resource type out of range");
                r.type_id = static_cast<std::uint16_t>(type.value);
            } else {
                r.type_is_id = false;
                r.type_text = upper(type.text);
            }
            skip_memory_options();
            r.data = embedded_file(r);
        } else {
            fail_at(line, "expected a resource type after the name but found " + describe(type));
        }
        c_.add_resource(std::move(r), path_, name.line);
    }

    void skip_memory_options() {
        static const char* words[] = {"DISCARDABLE", "MOVEABLE", "PURE",   "IMPURE",   "PRELOAD",
                                      "LOADONCALL",  "FIXED",    "SHARED", "NONSHARED"};
        for (;;) {
            bool hit = false;
            for (const char* w : words)
                if (is_word(w)) hit = true;
            if (!hit) return;
            ++i_;
        }
    }

    std::uint16_t language_value() {
        int line = cur().line;
        long long first = expr();
        if (accept_punct(",")) {
            long long sub = expr();
            if (first < 0 || first > 0x3FF || sub < 0 || sub > 0x3F)
                fail_at(line, "language " + std::to_string(first) + ", " + std::to_string(sub) +
                                  " is out of range");
            return static_cast<std::uint16_t>((sub << 10) | first);
        }
        // A single number is a whole language id (1033, 2052).
        if (first < 0 || first > 0xFFFF)
            fail_at(line, "language " + std::to_string(first) + " is out of range");
        return static_cast<std::uint16_t>(first);
    }

    void string_table() {
        ++i_;
        std::uint16_t lang = language_;
        for (;;) {
            skip_memory_options();
            if (is_word("LANGUAGE")) {
                ++i_;
                lang = language_value();
                continue;
            }
            break;
        }
        expect_begin();
        while (!is_end()) {
            if (cur().kind == Tok::End) fail("STRINGTABLE not closed with END");
            int line = cur().line;
            long long id = int_in(0, 0xFFFF, "string id");
            accept_punct(",");
            std::string s = text("the string");
            Resource r;
            r.type_id = 6;
            r.name_id = static_cast<std::uint16_t>(id);
            r.language = lang;
            r.data.assign(s.begin(), s.end());
            c_.add_resource(std::move(r), path_, line);
        }
        ++i_;
    }

    std::vector<unsigned char> embedded_file(const Resource& r) {
        int line = cur().line;
        std::string name = text("a file name");
        std::string path = name.size() > 0 && name[0] == '/' ? name : folder_of(path_) + "/" + name;
        // Classic scripts write folders with '\'.
        for (char& ch : path)
            if (ch == '\\') ch = '/';
        bool ok;
        std::string bytes = read_file(path, ok);
        if (!ok) fail_at(line, "cannot read file \"" + name + "\"");
        c_.note_input(path);
        if (r.type_is_id && (r.type_id == 14 || r.type_id == 12)) {
            unsigned expect = r.type_id == 14 ? 1 : 2;
            if (bytes.size() < 6 || bytes[0] != 0 || bytes[1] != 0 ||
                static_cast<unsigned char>(bytes[2]) != expect || bytes[3] != 0)
                fail_at(line, "\"" + name + "\" is not an " +
                                  (expect == 1 ? std::string("icon") : std::string("cursor")) +
                                  " file");
        }
        return std::vector<unsigned char>(bytes.begin(), bytes.end());
    }

    std::vector<unsigned char> dialog() {
        short rect[4];
        for (int k = 0; k < 4; ++k) {
            if (k) expect_comma();
            rect[k] = static_cast<short>(int_in(-32768, 32767, "dialog coordinate"));
        }
        if (accept_punct(",")) expr();  // help id: not kept
        long long dlg_style = kWsPopup | kWsBorder | kWsSysmenu;
        bool style_given = false, caption_given = false;
        long long ex_style = 0;
        std::string caption, menu_name, class_name, face;
        bool has_font = false;
        long long points = 0, weight = 0, italic = 0, charset = 1;
        for (;;) {
            if (is_word("STYLE")) {
                ++i_;
                dlg_style = style(0);
                style_given = true;
            } else if (is_word("EXSTYLE")) {
                ++i_;
                ex_style = style(0);
            } else if (is_word("CAPTION")) {
                ++i_;
                caption = text("the caption");
                caption_given = true;
            } else if (is_word("FONT")) {
                ++i_;
                points = int_in(1, 0xFFFF, "font size");
                expect_comma();
                face = text("the font face");
                has_font = true;
                if (accept_punct(",")) {
                    weight = int_in(0, 1000, "font weight");
                    if (accept_punct(",")) {
                        italic = int_in(0, 1, "italic flag");
                        if (accept_punct(",")) charset = int_in(0, 255, "character set");
                    }
                }
            } else if (is_word("MENU")) {
                ++i_;
                const Token t = next();
                long long v;
                if (t.kind == Tok::Number)
                    menu_name = "#" + std::to_string(t.value);
                else if (t.kind == Tok::Ident && known(t.text, v))
                    menu_name = "#" + std::to_string(v);
                else if (t.kind == Tok::Ident || t.kind == Tok::String)
                    menu_name = upper(t.text);
                else
                    fail_at(t.line, "expected a menu name but found " + describe(t));
            } else if (is_word("CLASS")) {
                ++i_;
                class_name = text("the class name");
            } else if (is_word("LANGUAGE")) {
                ++i_;
                language_value();
            } else if (is_word("CHARACTERISTICS") || is_word("VERSION")) {
                ++i_;
                expr();
            } else {
                break;
            }
        }
        if (caption_given && !style_given) dlg_style |= kWsCaption;
        if (has_font) dlg_style |= kDsSetfont;
        expect_begin();
        std::vector<std::vector<unsigned char>> items;
        while (!is_end()) {
            if (cur().kind == Tok::End) fail("dialog not closed with END");
            items.push_back(control());
        }
        ++i_;
        if (items.size() > 0xFFFF) fail("too many controls");
        Bytes b;
        b.u16(1);
        b.u32(static_cast<unsigned long long>(dlg_style) & 0xFFFFFFFF);
        b.u32(static_cast<unsigned long long>(ex_style) & 0xFFFFFFFF);
        for (short v : rect) b.u16(static_cast<unsigned short>(v));
        b.text(menu_name);
        b.text(class_name);
        b.text(caption);
        b.u8(has_font ? 1 : 0);
        b.u16(static_cast<unsigned>(points));
        b.u16(static_cast<unsigned>(weight));
        b.u8(static_cast<unsigned>(italic));
        b.u8(static_cast<unsigned>(charset));
        b.text(face);
        b.u16(static_cast<unsigned>(items.size()));
        for (auto& item : items) b.data().insert(b.data().end(), item.begin(), item.end());
        return std::move(b.data());
    }

    std::vector<unsigned char> control() {
        const Token kw = cur();
        if (kw.kind != Tok::Ident) fail("expected a control but found " + describe(kw));
        ++i_;
        std::string txt, cls;
        long long id, st, ex = 0;
        short rect[4];
        auto read_rect = [&] {
            for (int k = 0; k < 4; ++k) {
                expect_comma();
                rect[k] = static_cast<short>(int_in(-32768, 32767, "control coordinate"));
            }
        };
        auto control_text = [&] {
            if (cur().kind == Tok::String) return next().text;
            return "#" + std::to_string(int_in(0, 0xFFFF, "control text id"));
        };
        if (kw.text == "CONTROL") {
            txt = control_text();
            expect_comma();
            id = int_in(-32768, 0xFFFF, "control id");
            expect_comma();
            if (cur().kind == Tok::String) {
                cls = next().text;
            } else if (cur().kind == Tok::Ident) {
                static const std::map<std::string, std::string> classes = {
                    {"BUTTON", "Button"},   {"EDIT", "Edit"},         {"STATIC", "Static"},
                    {"LISTBOX", "ListBox"}, {"COMBOBOX", "ComboBox"}, {"SCROLLBAR", "ScrollBar"}};
                auto it = classes.find(upper(cur().text));
                if (it == classes.end())
                    fail("expected a window class but found " + describe(cur()));
                cls = it->second;
                ++i_;
            } else {
                fail("expected a window class but found " + describe(cur()));
            }
            expect_comma();
            st = style(kWsChild | kWsVisible);
            read_rect();
            if (accept_punct(",")) ex = style(0);
        } else {
            const ControlKind* kind = nullptr;
            for (const auto& k : kControlKinds)
                if (kw.text == k.keyword) kind = &k;
            if (kind == nullptr) fail_at(kw.line, "unknown control " + describe(kw));
            if (kind->has_text) {
                txt = control_text();
                expect_comma();
            }
            id = int_in(-32768, 0xFFFF, "control id");
            read_rect();
            st = kWsChild | kWsVisible | kind->style;
            if (accept_punct(",")) {
                st = style(st);
                if (accept_punct(",")) ex = style(0);
            }
            cls = kind->class_name;
        }
        Bytes b;
        b.u32(static_cast<unsigned long long>(st) & 0xFFFFFFFF);
        b.u32(static_cast<unsigned long long>(ex) & 0xFFFFFFFF);
        b.u32(static_cast<unsigned long long>(id) & 0xFFFFFFFF);
        for (short v : rect) b.u16(static_cast<unsigned short>(v));
        b.text(cls);
        b.text(txt);
        return std::move(b.data());
    }

    std::vector<unsigned char> menu() {
        Bytes b;
        b.u16(1);
        menu_items(b, 0);
        return std::move(b.data());
    }

    void menu_items(Bytes& b, int depth) {
        if (depth > 15) fail("menu nested too deeply");
        expect_begin();
        Bytes items;
        unsigned count = 0;
        while (!is_end()) {
            if (cur().kind == Tok::End) fail("menu not closed with END");
            if (is_word("MENUITEM")) {
                ++i_;
                if (is_word("SEPARATOR")) {
                    ++i_;
                    items.u16(0x0800);
                    items.u32(0);
                    items.text("");
                } else {
                    std::string s = text("the item text");
                    expect_comma();
                    long long id = int_in(0, 0xFFFF, "menu command id");
                    items.u16(menu_flags());
                    items.u32(static_cast<unsigned long long>(id));
                    items.text(s);
                }
            } else if (is_word("POPUP")) {
                ++i_;
                std::string s = text("the pop-up text");
                items.u16(menu_flags() | 0x10);
                items.u32(0);
                items.text(s);
                menu_items(items, depth + 1);
            } else {
                fail("expected MENUITEM or POPUP but found " + describe(cur()));
            }
            ++count;
        }
        ++i_;
        b.u16(count);
        b.data().insert(b.data().end(), items.data().begin(), items.data().end());
    }

    unsigned menu_flags() {
        unsigned flags = 0;
        for (;;) {
            accept_punct(",");
            if (is_word("GRAYED"))
                flags |= 0x1;
            else if (is_word("INACTIVE"))
                flags |= 0x2;
            else if (is_word("CHECKED"))
                flags |= 0x8;
            else if (is_word("MENUBARBREAK"))
                flags |= 0x20;
            else if (is_word("MENUBREAK"))
                flags |= 0x40;
            else if (is_word("HELP"))
                flags |= 0x4000;
            else
                return flags;
            ++i_;
        }
    }

    std::vector<unsigned char> accelerators() {
        expect_begin();
        Bytes entries;
        unsigned count = 0;
        while (!is_end()) {
            if (cur().kind == Tok::End) fail("ACCELERATORS not closed with END");
            int line = cur().line;
            bool from_text = cur().kind == Tok::String;
            std::string key_text;
            long long key = 0;
            if (from_text)
                key_text = next().text;
            else
                key = int_in(0, 0xFFFF, "key");
            expect_comma();
            long long cmd = int_in(0, 0xFFFF, "command id");
            unsigned flags = 0;
            bool ascii = false;
            while (accept_punct(",")) {
                if (is_word("VIRTKEY"))
                    flags |= 0x01;
                else if (is_word("NOINVERT"))
                    flags |= 0x02;
                else if (is_word("SHIFT"))
                    flags |= 0x04;
                else if (is_word("CONTROL"))
                    flags |= 0x08;
                else if (is_word("ALT"))
                    flags |= 0x10;
                else if (is_word("ASCII"))
                    ascii = true;
                else
                    fail("unknown accelerator option " + describe(cur()));
                ++i_;
            }
            if (ascii && (flags & 0x01))
                fail_at(line, "an accelerator cannot be both ASCII and VIRTKEY");
            if (from_text) {
                if (key_text.size() == 2 && key_text[0] == '^') {
                    char letter =
                        static_cast<char>(std::toupper(static_cast<unsigned char>(key_text[1])));
                    if (letter < 'A' || letter > 'Z')
                        fail_at(line, "\"^\" must be followed by a letter");
                    if (flags & 0x01)
                        fail_at(line, "a \"^\" key is a character: it cannot be VIRTKEY");
                    key = letter - 'A' + 1;
                } else if (key_text.size() == 1) {
                    unsigned char ch = static_cast<unsigned char>(key_text[0]);
                    key = (flags & 0x01) ? std::toupper(ch) : ch;
                } else {
                    fail_at(line, "accelerator key \"" + key_text +
                                      "\" must be one character or ^ and a letter");
                }
            }
            if (!(flags & 0x01) && (flags & (0x04 | 0x08 | 0x10)))
                fail_at(line, "SHIFT, CONTROL and ALT need VIRTKEY");
            entries.u8(flags);
            entries.u16(static_cast<unsigned>(key));
            entries.u16(static_cast<unsigned>(cmd));
            ++count;
        }
        ++i_;
        Bytes b;
        b.u16(count);
        b.data().insert(b.data().end(), entries.data().begin(), entries.data().end());
        return std::move(b.data());
    }

    Compiler& c_;
    std::string path_;
    std::vector<Token> t_;
    std::size_t i_ = 0;
    std::uint16_t language_ = 0;
};

std::string c_string(const std::string& s) {
    std::string out = "\"";
    for (unsigned char ch : s) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch >= 0x20 && ch < 0x7F) {
            out += static_cast<char>(ch);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", ch);
            out += buf;
        }
    }
    return out + "\"";
}

}  // namespace

void Compiler::compile_file(const std::string& path) {
    bool ok;
    std::string text = read_file(path, ok);
    if (!ok) throw CompileError(path, 0, "cannot read the file");
    note_input(path);
    compile_text(path, text);
}

void Compiler::compile_text(const std::string& path, const std::string& text) {
    std::vector<Token> toks = Lexer(*this, path, text, 0).run(false);
    Parser(*this, path, std::move(toks)).run();
}

void Compiler::add_resource(Resource r, const std::string& file, int line) {
    r.origin = file + ":" + std::to_string(line);
    for (const Resource& e : resources_) {
        if (e.type_is_id == r.type_is_id && e.type_id == r.type_id && e.type_text == r.type_text &&
            e.name_is_id == r.name_is_id && e.name_id == r.name_id && e.name_text == r.name_text &&
            e.language == r.language) {
            std::string name = r.name_is_id ? std::to_string(r.name_id) : r.name_text;
            throw CompileError(file, line,
                               "resource " + name + " is defined twice in language " +
                                   std::to_string(r.language) + " (first at " + e.origin + ")");
        }
    }
    resources_.push_back(std::move(r));
}

std::string Compiler::generate_source() const {
    std::ostringstream o;
    o << "// Generated by tarvex-rc; do not edit.\n#include \"platform/resources.h\"\n\nnamespace "
         "{\n";
    for (std::size_t k = 0; k < resources_.size(); ++k) {
        const auto& data = resources_[k].data;
        if (data.empty()) continue;
        o << "const unsigned char kData" << k << "[] = {";
        for (std::size_t j = 0; j < data.size(); ++j) {
            if (j % 24 == 0) o << "\n   ";
            o << ' ' << static_cast<unsigned>(data[j]) << ',';
        }
        o << "\n};\n";
    }
    if (!resources_.empty()) {
        o << "const tarvex::res::Entry kEntries[] = {\n";
        for (std::size_t k = 0; k < resources_.size(); ++k) {
            const Resource& r = resources_[k];
            o << "    {" << r.type_id << ", "
              << (r.type_is_id ? std::string("nullptr") : c_string(r.type_text)) << ", "
              << r.name_id << ", "
              << (r.name_is_id ? std::string("nullptr") : c_string(r.name_text)) << ", "
              << r.language << ", ";
            if (r.data.empty())
                o << "nullptr, 0";
            else
                o << "kData" << k << ", sizeof kData" << k;
            o << "},\n";
        }
        o << "};\n";
        o << "const tarvex::res::ModuleRegistration kRegistration(kEntries, " << resources_.size()
          << ", kEntries, " << (options_.extension ? "true" : "false") << ");\n";
    }
    o << "}  // namespace\n";
    return o.str();
}

}  // namespace tarvex::rc
