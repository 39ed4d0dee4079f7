/*
 * Holds the text helpers shared by the code that reads and writes office XML. Escaping and
 * decoding are counterparts for control characters, which travel as _xHHHH_ sequences. The shape
 * check is a quick pass over raw part text that limits nesting and refuses document types before a
 * fuller scan. The cell helpers convert between column numbers and letters and split names such as
 * "AB12".
 */
#include "office_xml.h"

#include "outside_office/excel_sheet.h"

#include <cstdio>

namespace office {

// Fits both element text and double-quoted attribute values, which is why the quote is escaped
// too. Bytes from 0x80 up pass through unchanged, so the input has to be UTF-8 already.
void AppendXmlEscaped(std::string& out, std::string_view text) {
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                // XML 1.0 cannot carry these control characters even as character references, so
                // they use the package's own form: byte 0x0B becomes "_x000B_".
                // DecodePackageEscapes turns it back.
                if (byte < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') {
                    char escape[12];
                    std::snprintf(escape, sizeof escape, "_x%04X_", byte);
                    out += escape;
                } else if (ch == '\r') {
                    // An XML parser turns a raw carriage return into a line feed, while a
                    // character reference keeps it.
                    out += "&#13;";
                } else {
                    out += ch;
                }
        }
    }
}

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// Three bytes are enough because the caller passes at most four hex digits, 0xFFFF. For example,
// 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool PartStartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
    return text.substr(at, prefix.size()) == prefix;
}

// When the end mark is missing the result is the end of the text, which finishes the caller's
// loop.
std::size_t PartSkipPast(std::string_view text, std::size_t at, std::string_view end) {
    const std::size_t found = text.find(end, at);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

}  // namespace

std::string DecodePackageEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape is seven characters long, so the last one, at i + 6, has to lie inside the
        // text. "a_x000A_b" becomes a, a line feed and b.
        if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            unsigned code = 0;
            bool hex = true;
            for (std::size_t k = 2; k < 6; ++k) {
                const int digit = HexDigit(text[i + k]);
                if (digit < 0) {
                    hex = false;
                    break;
                }
                code = code * 16 + static_cast<unsigned>(digit);
            }
            if (hex) {
                AppendUtf8(out, code);
                // Six here and one more from the loop step past the whole escape. A sequence with
                // a digit that is not hex is copied as it stands.
                i += 6;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Returns an empty string when the part passes and otherwise the reason. It does not compare the
// names of start and end tags.
std::string CheckPartShape(std::string_view text, int limit) {
    if (text.find('\0') != std::string_view::npos) return "the part holds a null byte";
    int depth = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (PartStartsWith(text, i, "<!--")) {
            i = PartSkipPast(text, i + 4, "-->");
        } else if (PartStartsWith(text, i, "<![CDATA[")) {
            i = PartSkipPast(text, i + 9, "]]>");
        } else if (PartStartsWith(text, i, "<!")) {
            return "the part declares a document type";
        } else if (PartStartsWith(text, i, "<?")) {
            i = PartSkipPast(text, i + 2, "?>");
        } else if (PartStartsWith(text, i, "</")) {
            i = PartSkipPast(text, i + 2, ">");
            // A surplus end tag does not take the depth below zero, so it cannot buy extra nesting
            // later.
            if (depth > 0) --depth;
        } else {
            std::size_t j = i + 1;
            // Remembers the last non-blank character outside quotes, which tells whether the tag
            // closes itself. <a b="x" /> ends with '/', but <a b="/"> ends with the quote and
            // counts as open.
            char last = 0;
            while (j < text.size() && text[j] != '>') {
                if (text[j] == '"' || text[j] == '\'') {
                    // Quoted values are skipped whole, because a '>' inside one does not end the
                    // tag.
                    const std::size_t close = text.find(text[j], j + 1);
                    if (close == std::string_view::npos) return "an attribute value is not closed";
                    j = close + 1;
                    last = '"';
                    continue;
                }
                if (text[j] != ' ' && text[j] != '\t' && text[j] != '\r' && text[j] != '\n')
                    last = text[j];
                ++j;
            }
            if (j >= text.size()) return "a start tag is not closed";
            // An element that closes itself adds no depth. With a limit of 2, a third open level
            // is refused.
            if (last != '/' && ++depth > limit) return "elements nested too deep";
            i = j + 1;
        }
    }
    return {};
}

std::string ExcelColumnLetters(int column) { return ColumnLetters(column); }

std::string ColumnLetters(int column) {
    std::string letters;
    while (column > 0) {
        // Letters have no zero digit, so one is subtracted before each division. Column 28 gives
        // 27, so 'B' and a remaining 1, which gives 'A': "AB". Zero or less gives an empty string.
        --column;
        letters.insert(letters.begin(), static_cast<char>('A' + column % 26));
        column /= 26;
    }
    return letters;
}

// Accepts capital letters followed by digits and nothing else, so "a1" and "$A$1" fail. The
// outputs are written only on success.
bool ParseCellName(std::string_view name, int* row, int* column) {
    std::size_t i = 0;
    long col = 0;
    while (i < name.size() && name[i] >= 'A' && name[i] <= 'Z') {
        // For "AB" the value goes from 1 to 1 * 26 + 2 = 28. Testing the limit at every letter, as
        // for the row digits below, keeps a long input from overflowing; the last column allowed
        // is XFD, 16384.
        col = col * 26 + (name[i] - 'A' + 1);
        if (col > 16384) return false;
        ++i;
    }
    // Both a letter and a digit part are needed, so "AB" and "12" are refused.
    if (i == 0 || i == name.size()) return false;
    long r = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        r = r * 10 + (name[i] - '0');
        if (r > 1048576) return false;
    }
    if (r < 1) return false;
    *row = static_cast<int>(r);
    *column = static_cast<int>(col);
    return true;
}

}  // namespace office
