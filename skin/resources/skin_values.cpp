#include "skin/resources/skin_values.h"

#include "skin/resources/skin_text.h"

#include <climits>

namespace skin {

namespace {

bool IsValueBlank(char c) { return c == ' ' || c == '\t'; }

void AppendCut(std::string& out, char c, std::size_t limit) {
    if (out.size() < limit) out.push_back(c);
}

// The text between the first two double quotes, or empty.
std::string_view Quoted(std::string_view text) {
    std::size_t a = text.find('"');
    if (a == std::string_view::npos) return {};
    std::size_t b = text.find('"', a + 1);
    if (b == std::string_view::npos) return {};
    return text.substr(a + 1, b - a - 1);
}

// Up to `n` integers of a comma list with blanks and tabs ignored; missing ones stay 0.
void ReadIntList(std::string_view text, int* out, int n) {
    ParseIntList(std::string(text).c_str(), out, n);
}

}  // namespace

int ReadDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsValueBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

std::uint32_t ParseColorValue(std::string_view text) {
    return ParseColorValueOf(std::string(text).c_str());
}

BufferValue ParseBufferValue(std::string_view text) {
    BufferValue out;
    std::size_t comma = text.find(',');
    std::string file;
    for (char c : text.substr(0, comma))
        if (!IsValueBlank(c)) file.push_back(c);
    out.path = std::string(Quoted(file));
    if (comma == std::string_view::npos) return out;
    std::string_view list = text.substr(comma + 1);
    while (!list.empty() && IsValueBlank(list.front())) list.remove_prefix(1);
    if (list.empty()) return out;
    int count = 1;
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i] == ',') ++count;
    out.count = count;
    if (count != 1 && count != 3 && count != 5) return out;
    int values[5] = {0, 0, 0, 0, 0};
    std::string value;
    int index = 0;
    for (std::size_t i = 0; i <= list.size() && index < count; ++i) {
        if (i == list.size() || list[i] == ',') {
            values[index++] = ReadDecimal(value);
            value.clear();
        } else if (list[i] != '\t') {
            AppendCut(value, list[i], kMaxNumberText);
        }
    }
    out.mode = values[0];
    for (int m = 0; m + 1 < count; ++m) out.margin[m] = values[m + 1];
    return out;
}

FontValue ParseFontValue(std::string_view text) {
    std::string values[4];
    int index = 0;
    for (char c : text) {
        if (c == '\t') continue;
        if (c == ',') {
            if (++index == 4) break;
            continue;
        }
        AppendCut(values[index], c, index == 3 ? kMaxColourText : kMaxNumberText);
    }
    FontValue out;
    out.height = ReadDecimal(values[0]);
    out.escapement = ReadDecimal(values[1]);
    out.weight = ReadDecimal(values[2]);
    out.face = std::string(Quoted(values[3]).substr(0, kMaxFaceName));
    return out;
}

ModelValue ParseModelValue(std::string_view text) {
    ModelValue out;
    std::size_t at = text.find_first_of(" \t");
    if (at == std::string_view::npos) return out;
    std::string_view id = text.substr(0, at), rest = text.substr(at + 1);
    while (!rest.empty() && IsValueBlank(rest.front())) rest.remove_prefix(1);
    if (id.empty() || rest.empty()) return out;
    out.ok = true;
    out.id = std::string(id.substr(0, kMaxIdText));
    ReadIntList(rest, out.rect, 4);
    return out;
}

}  // namespace skin
