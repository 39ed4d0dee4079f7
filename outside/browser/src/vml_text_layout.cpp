/*
 * Lays out the contents of a text box as positioned runs of text. TextCollector flattens the node
 * tree into paragraphs of styled pieces; LayOutTextbox cuts these into words, measures them with
 * TextMeasurer and fills lines. Positions come last, because alignment needs a line's final width
 * and the vertical anchor needs the height of all lines. Measuring and painting both get their
 * fonts from CreateRunFont, so the widths found here fit the text that is drawn later.
 */
#include "vml_text_layout.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <tuple>

#include "browser_text.h"

namespace {

using vml::Node;
using vml::TextRun;

// The look in force at one point of the tree. Walk copies it for each child element, so a change
// ends with the element that made it. The defaults apply to text that nothing has styled.
struct TextStyle {
    std::string face = "Arial";
    int pixelSize = 13;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    vml::Rgb colour;
};

struct Piece {
    std::string text;
    TextStyle style;
};

struct Paragraph {
    int align = 0;  // 0 left, 1 centre, 2 right
    std::vector<Piece> pieces;
};

// Ignores case. An empty or unknown value gives `fallback`, so a missing property keeps the
// inherited alignment; "justify" is laid out as left.
int AlignOf(const std::string& text, int fallback) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "center" || lower == "middle") return 1;
    if (lower == "right") return 2;
    if (lower == "left" || lower == "justify") return 0;
    return fallback;
}

// Takes the first name of a font list without quotes or outer blanks: 'Times New Roman', serif
// gives Times New Roman. With no comma the whole text is the name.
std::string FirstFace(std::string faces) {
    faces = faces.substr(0, faces.find(','));
    faces.erase(std::remove(faces.begin(), faces.end(), '"'), faces.end());
    faces.erase(std::remove(faces.begin(), faces.end(), '\''), faces.end());
    while (!faces.empty() && faces.front() == ' ') faces.erase(faces.begin());
    while (!faces.empty() && faces.back() == ' ') faces.pop_back();
    return faces;
}

// Overlays the properties found in `style` on the inherited look; an absent face, size, weight or
// slant leaves the old one. `align` may be null when the alignment doesn't matter.
void ApplyStyle(const std::string& style, TextStyle& text, int* align) {
    const std::string face = FirstFace(vml::StyleValue(style, "font-family"));
    if (!face.empty()) text.face = face;
    double px = 0;
    // Sizes under 1 are ignored, the others rounded to whole pixels and held to 400 at most: 12.5
    // becomes 13.
    if (vml::ParseLength(vml::StyleValue(style, "font-size"), &px) && px >= 1)
        text.pixelSize = std::clamp(static_cast<int>(px + 0.5), 1, 400);
    const std::string weight = vml::StyleValue(style, "font-weight");
    if (weight == "bold" || weight == "bolder" || std::atoi(weight.c_str()) >= 600)
        text.bold = true;
    if (weight == "normal") text.bold = false;
    const std::string fontStyle = vml::StyleValue(style, "font-style");
    if (fontStyle == "italic" || fontStyle == "oblique") text.italic = true;
    if (fontStyle == "normal") text.italic = false;
    vml::ParseColour(vml::StyleValue(style, "color"), &text.colour);
    if (vml::StyleValue(style, "text-decoration").find("underline") != std::string::npos)
        text.underline = true;
    if (align != nullptr) *align = AlignOf(vml::StyleValue(style, "text-align"), *align);
}

class TextCollector {
public:
    std::vector<Paragraph> Collect(const Node& textbox) {
        // Break and Text work on the last paragraph, so one has to exist before the walk starts.
        m_paragraphs.emplace_back();
        Walk(textbox, TextStyle{}, 0);
        return std::move(m_paragraphs);
    }

private:
    // Starts a new paragraph unless the current one is still empty, which is then reused with the
    // new alignment. That way a "p" directly inside a "div" adds no blank line.
    void Break(int align) {
        if (m_paragraphs.back().pieces.empty()) {
            m_paragraphs.back().align = align;
            return;
        }
        m_paragraphs.emplace_back();
        m_paragraphs.back().align = align;
    }

    // Later sources win over earlier ones: first the tag itself, then the attributes of "font",
    // then "align", then "style". Every level of nesting is one level of recursion.
    void Walk(const Node& node, const TextStyle& style, int align) {
        for (const auto& owned : node.children) {
            const Node& child = *owned;
            if (child.IsText()) {
                Text(child.text, style);
                continue;
            }
            TextStyle inner = style;
            int innerAlign = align;
            const std::string& name = child.name;
            if (name == "script" || name == "style") continue;
            if (name == "br") {
                // Unlike Break, this adds a paragraph even when the current one is empty, so two
                // "br" in a row leave a blank line.
                m_paragraphs.emplace_back();
                m_paragraphs.back().align = align;
                continue;
            }
            if (name == "b" || name == "strong") inner.bold = true;
            if (name == "i" || name == "em") inner.italic = true;
            if (name == "u") inner.underline = true;
            if (name == "font") {
                if (const std::string* face = child.Attribute("face")) {
                    const std::string first = FirstFace(*face);
                    if (!first.empty()) inner.face = first;
                }
                if (const std::string* size = child.Attribute("size")) {
                    static constexpr int kPoints[] = {8, 10, 12, 14, 18, 24, 36};
                    // Sizes are held to 1..7, and text that isn't a number reads as 0 and becomes
                    // 1. The table is in points, turned into pixels at 96 per inch: size 3 is 12 *
                    // 96 / 72 = 16.
                    const int index = std::clamp(std::atoi(size->c_str()), 1, 7) - 1;
                    inner.pixelSize = kPoints[index] * 96 / 72;
                }
                if (const std::string* colour = child.Attribute("color"))
                    vml::ParseColour(*colour, &inner.colour);
            }
            if (const std::string* a = child.Attribute("align")) innerAlign = AlignOf(*a, align);
            if (const std::string* s = child.Attribute("style")) ApplyStyle(*s, inner, &innerAlign);
            const bool block = name == "p" || name == "div" || name == "textbox";
            if (block) Break(innerAlign);
            Walk(child, inner, innerAlign);
            // Closes the block, so text that follows it starts a new paragraph with the parent's
            // alignment.
            if (block) Break(align);
        }
    }

    // Turns each stretch of blanks and line ends into one blank. One at either end is kept, since
    // it may be all that parts this text from a neighbouring piece; the layout drops those that
    // fall at the edge of a line.
    void Text(const std::string& text, const TextStyle& style) {
        std::string collapsed;
        for (char c : text) {
            const bool space = c == ' ' || c == '\t' || c == '\r' || c == '\n';
            if (space) {
                if (!collapsed.empty() && collapsed.back() == ' ') continue;
                collapsed += ' ';
            } else {
                collapsed += c;
            }
        }
        if (collapsed.empty()) return;
        m_paragraphs.back().pieces.push_back(Piece{collapsed, style});
    }

    std::vector<Paragraph> m_paragraphs;
};

TextRun RunOf(const TextStyle& style) {
    TextRun run;
    run.face = style.face;
    run.pixelSize = style.pixelSize;
    run.bold = style.bold;
    run.italic = style.italic;
    run.underline = style.underline;
    run.colour = style.colour;
    return run;
}

bool SameLook(const TextRun& a, const TextRun& b) {
    return a.face == b.face && a.pixelSize == b.pixelSize && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.colour == b.colour;
}

}  // namespace

namespace vml {

// The caller owns the font and must delete it. A negative height asks for the size of the
// characters themselves; a positive one would include the leading inside the cell.
HFONT CreateRunFont(const TextRun& run) {
    LOGFONT lf{};
    lf.lfHeight = -std::max(1, run.pixelSize);
    lf.lfWeight = run.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = run.italic ? 1 : 0;
    lf.lfUnderline = run.underline ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    // copy() adds no terminator, so a long name is cut one short of the array and the zeroed
    // structure supplies the end.
    run.face.copy(lf.lfFaceName, sizeof lf.lfFaceName - 1);
    return CreateFontIndirect(&lf);
}

TextMeasurer::TextMeasurer() : m_dc(CreateCompatibleDC(nullptr)) {}

TextMeasurer::~TextMeasurer() {
    for (auto& [key, font] : m_fonts) DeleteObject(font.font);
    if (m_dc != nullptr) DeleteDC(m_dc);
}

// Creates each font once and leaves it selected, which Width relies on. Underline is not in the
// key because it doesn't change the measurements. If Windows reports no height or ascent, they are
// estimated from the pixel size.
TextMeasurer::Font& TextMeasurer::Select(const TextRun& run) {
    const auto key = std::make_tuple(run.face, run.pixelSize, run.bold, run.italic);
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        Font font;
        font.font = CreateRunFont(run);
        SelectObject(m_dc, font.font);
        TEXTMETRIC metrics{};
        GetTextMetrics(m_dc, &metrics);
        font.height = metrics.tmHeight > 0 ? metrics.tmHeight : run.pixelSize;
        font.ascent = metrics.tmAscent > 0 ? metrics.tmAscent : run.pixelSize * 0.8;
        found = m_fonts.emplace(key, font).first;
    }
    SelectObject(m_dc, found->second.font);
    return found->second;
}

double TextMeasurer::Width(const TextRun& run, const std::string& text) {
    Select(run);
    const std::u16string wide = browser::Utf8ToWide(text);
    SIZE size{};
    GetTextExtentPoint32W(m_dc, reinterpret_cast<LPCWSTR>(wide.c_str()),
                          static_cast<int>(wide.size()), &size);
    return size.cx;
}

void TextMeasurer::Metrics(const TextRun& run, double* height, double* ascent) {
    const Font& font = Select(run);
    *height = font.height;
    *ascent = font.ascent;
}

std::vector<TextRun> LayOutTextbox(const Node& textbox, double left, double top, double width,
                                   double height, TextMeasurer& measure) {
    // In the order left, top, right, bottom. A shorter list in the attribute replaces only the
    // first values.
    double inset[4] = {9.6, 4.8, 9.6, 4.8};
    if (const std::string* text = textbox.Attribute("inset")) {
        const std::vector<double> v = ParseNumberList(*text, 4);
        for (std::size_t i = 0; i < v.size(); ++i) inset[i] = v[i];
    }
    const double innerLeft = left + inset[0];
    const double innerWidth = std::max(1.0, width - inset[0] - inset[2]);
    std::string anchor;
    if (const std::string* style = textbox.Attribute("style"))
        anchor = StyleValue(*style, "v-text-anchor");

    TextCollector collector;
    const std::vector<Paragraph> paragraphs = collector.Collect(textbox);

    struct Line {
        std::vector<TextRun> runs;
        double width = 0;
        double height = 0;
        double ascent = 0;
        int align = 0;
    };
    std::vector<Line> lines;
    std::size_t words = 0;
    for (const Paragraph& paragraph : paragraphs) {
        Line line;
        line.align = paragraph.align;
        // Ends the current line and starts an empty one with the same alignment. The trailing
        // blank goes first, so that centred and right-aligned lines are placed by their visible
        // words. A line with no runs takes its height from the paragraph's first piece, or from
        // the default style, so a blank line still takes up space.
        auto finish = [&] {
            if (!line.runs.empty() && line.runs.back().text.back() == ' ') {
                TextRun& last = line.runs.back();
                last.text.pop_back();
                last.width = measure.Width(last, last.text);
                line.width = 0;
                for (const TextRun& r : line.runs) line.width += r.width;
            }
            if (line.height == 0) {
                TextRun probe = RunOf(TextStyle{});
                if (!paragraph.pieces.empty()) probe = RunOf(paragraph.pieces.front().style);
                measure.Metrics(probe, &line.height, &line.ascent);
            }
            lines.push_back(std::move(line));
            line = Line{};
            line.align = paragraph.align;
        };
        for (const Piece& piece : paragraph.pieces) {
            const TextRun look = RunOf(piece.style);
            std::size_t at = 0;
            // The word count runs across all paragraphs and bounds the work on a huge text; what
            // lies past the limit is not laid out.
            while (at < piece.text.size() && words < 100000) {
                std::size_t end = piece.text.find(' ', at);
                // A word keeps the blank after it: "ab cd" gives "ab " and "cd".
                end = end == std::string::npos ? piece.text.size() : end + 1;
                std::string word = piece.text.substr(at, end - at);
                at = end;
                ++words;
                if (line.runs.empty() && word == " ") continue;
                const double w = measure.Width(look, word);
                // With 100 units of room and 80 used, a word of 30 moves to a new line. A word too
                // wide for any line is not split: it stands alone and runs over the edge.
                if (!line.runs.empty() && line.width + w > innerWidth && word != " ") finish();
                if (line.runs.empty() && word == " ") continue;
                double h = 0, a = 0;
                measure.Metrics(look, &h, &a);
                line.height = std::max(line.height, h);
                line.ascent = std::max(line.ascent, a);
                // Neighbouring words of one look join into a single run, so a plain line becomes
                // one run instead of one for each word.
                if (!line.runs.empty() && SameLook(line.runs.back(), look)) {
                    line.runs.back().text += word;
                    line.runs.back().width += w;
                } else {
                    TextRun run = look;
                    run.text = word;
                    run.width = w;
                    line.runs.push_back(std::move(run));
                }
                line.width += w;
            }
        }
        // A lone paragraph without words makes no line; among several, an empty one stays as a
        // blank line.
        if (!line.runs.empty() || paragraphs.size() > 1) finish();
    }
    while (!lines.empty() && lines.back().runs.empty()) lines.pop_back();

    double total = 0;
    for (const Line& line : lines) total += line.height;
    double y = top + inset[1];
    const double innerHeight = height - inset[1] - inset[3];
    // With 100 units of inner height and 40 of text, "middle" moves the text down by 30 and
    // "bottom" by 60. Any other value leaves it at the top. Text taller than the box gets a
    // negative shift and starts above the top inset.
    if (anchor == "middle")
        y += (innerHeight - total) / 2;
    else if (anchor == "bottom")
        y += innerHeight - total;
    std::vector<TextRun> runs;
    for (Line& line : lines) {
        double x = innerLeft;
        if (line.align == 1) x += (innerWidth - line.width) / 2;
        if (line.align == 2) x += innerWidth - line.width;
        for (TextRun& run : line.runs) {
            run.x = x;
            run.y = y;
            // All runs of a line share one baseline, set by the tallest ascent, so mixed sizes
            // line up. run.y is the top of the line, where HitTest starts.
            run.baseline = y + line.ascent;
            x += run.width;
            // A run that held only the trailing blank is empty by now and is left out.
            if (!run.text.empty()) runs.push_back(std::move(run));
        }
        y += line.height;
    }
    return runs;
}

}  // namespace vml
