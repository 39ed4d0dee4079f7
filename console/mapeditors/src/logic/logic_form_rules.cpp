/*
 * Works out the chart extent, member ids, menu changes and display texts of the logic map editor
 * from plain values, without reaching for a window or the chart control. The form view fills a
 * facts struct, calls the rule and applies what comes back, so an empty extent simply means
 * nothing is to be applied. Both text fillers first read the pattern's conversions through
 * LogicConversions and format only when these match the values. Otherwise the value is appended to
 * the pattern, so a text that doesn't fit still shows it.
 */
#include "console/mapeditors/logic_form_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "console/data/console_utilities.h"

// An empty result tells UpdateChartExtent to leave the control's extent as it is. That happens for
// a record with backScaleByBox set, whether or not it has a width of its own.
std::optional<RECT> LogicChartExtent(const LogicExtentFacts& facts) {
    const auto extent = [](long width, long height) {
        return RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    };
    if (!facts.hasRecord) return extent(facts.windowWidth, facts.windowHeight);
    if (facts.recordWidth == 0) {
        if (facts.backScaleByBox) return std::nullopt;
        // A record width of 0 means the chart has no size of its own, so the larger of window and
        // boxes counts. With a window 800 wide and boxes reaching 1000, the width is 1000 plus the
        // margin, less the trim.
        const long width = std::max(facts.windowWidth, facts.boxesRight + kLogicExtentMargin);
        const long height = std::max(facts.windowHeight, facts.boxesBottom + kLogicExtentMargin);
        return extent(width - kLogicExtentTrim, height - kLogicExtentTrim);
    }
    if (facts.backScaleByBox) return std::nullopt;
    return extent(facts.recordDocWidth, facts.recordDocHeight);
}

std::vector<std::string> LogicMemberIds(std::span<const LogicMemberSource> nodes) {
    std::vector<std::string> ids;
    for (const LogicMemberSource& node : nodes) {
        std::string id;
        switch (node.kind) {
            case LogicNodeKind::kDevice:
            case LogicNodeKind::kChildMap:
                id = node.id;
                break;
            case LogicNodeKind::kQuota:
                // A quota is entered under the id GetParentId derives from its own, so two quotas
                // with the same parent id add one member.
                id = GetParentId(node.id);
                break;
            case LogicNodeKind::kStaticDevice:
            case LogicNodeKind::kNone:
                continue;
        }
        // The linear search keeps the ids in the order they were first met, which a sorted set
        // would lose.
        if (id.empty() || std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
        ids.push_back(std::move(id));
    }
    return ids;
}

// Each entry holds command, parent, state and caption text. Parent 0 means the item sits on the
// bar itself, and caption 0 leaves the caption alone. Menu items keep their state between calls,
// so whatever one branch hides the other has to show again.
std::vector<LogicMenuChange> LogicMenuChanges(const LogicMenuFacts& facts) {
    constexpr int hidden = kLogicMenuHidden;
    std::vector<LogicMenuChange> changes;
    if (facts.showStyle == 1) {
        changes.push_back({415, 0, 0, 0});
        changes.push_back({417, 415, 0, facts.backScaleByBox ? 34261 : 33458});
        changes.push_back({427, 0, 0, 0});
        changes.push_back({428, 427, 0, facts.showLineOrg ? 34496 : 33719});
        // Line type 4 shows 482 and 481 and hides 479 and 480; with another type it is the other
        // way round, so one pair is visible at a time.
        const bool state = facts.showLineType == 4;
        for (int command : {482, 481}) changes.push_back({command, 427, state ? 0 : hidden, 0});
        for (int command : {479, 480}) changes.push_back({command, 427, state ? hidden : 0, 0});
        for (int command : {256, 429, 441, 440, 455}) changes.push_back({command, 0, 0, 0});
        changes.push_back({412, 0, hidden, 0});
    } else {
        for (int command : {256, 415, 427, 429, 441, 440, 455})
            changes.push_back({command, 0, hidden, 0});
        changes.push_back({412, 0, 0, facts.fullScreen ? 34625 : 32894});
    }
    return changes;
}

namespace {

// The conversions of a pattern in order: 's' for %s, 'd' for the integer ones, '?' for any
// other; "%%" is none.
std::string LogicConversions(std::string_view pattern) {
    std::string kinds;
    for (std::size_t i = 0; i + 1 < pattern.size(); ++i) {
        if (pattern[i] != '%') continue;
        const char next = pattern[i + 1];
        // Steps onto the character after the percent sign, so that the second sign of "%%" can't
        // start a conversion: "%%d" yields none.
        ++i;
        if (next == '%') continue;
        if (next == 's') {
            kinds += 's';
        } else if (next == 'd' || next == 'i' || next == 'u') {
            kinds += 'd';
        } else if (next == 'f' || next == 'g') {
            kinds += 'f';
        } else if (next == '.' && i + 2 < pattern.size() &&
                   std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
                   pattern[i + 2] == 'f') {
            // Here i stands on the dot. "%.2f" passes because one digit and then 'f' follow;
            // "%.10f" has a second digit where 'f' is expected and ends up as '?'.
            kinds += 'f';
            i += 2;
        } else if (next == 'l' && i + 1 < pattern.size() &&
                   (pattern[i + 1] == 'd' || pattern[i + 1] == 'u')) {
            kinds += 'd';
            ++i;
        } else {
            kinds += '?';
        }
    }
    // A lone "%" at the end is a conversion that cannot be filled.
    std::size_t run = 0;
    // The parity of the closing run decides: "50%%" ends in a complete pair and adds nothing,
    // "50%" and "50%%%" leave one sign over and add '?'.
    for (auto it = pattern.rbegin(); it != pattern.rend() && *it == '%'; ++it) ++run;
    if (run % 2 == 1) kinds += '?';
    return kinds;
}

}  // namespace

std::string FillLogicText(std::string_view pattern, std::initializer_list<TextFormatValue> values) {
    std::string wanted;
    for (const TextFormatValue& value : values)
        wanted += std::holds_alternative<std::string_view>(value) ? 's' : 'd';
    // The kinds must agree in number and order: a text and then a number need "sd". The pattern
    // "Save" with the value "Net" fails the test and becomes "Save Net".
    if (LogicConversions(pattern) == wanted) return FormatText(pattern, values);
    std::string text(pattern);
    for (const TextFormatValue& value : values) {
        text += ' ';
        if (const auto* s = std::get_if<std::string_view>(&value))
            text += *s;
        else
            text += std::to_string(std::get<std::int64_t>(value));
    }
    return text;
}

std::string FillLogicCardText(std::string_view pattern, const CardValue& value) {
    const std::string kinds = LogicConversions(pattern);
    // A card text takes exactly one conversion, and a numeric one only when the value carries a
    // number. "%s" is accepted either way.
    const bool fits = kinds.size() == 1 && (kinds == "s" || (kinds == "d" && value.number) ||
                                            (kinds == "f" && value.number));
    if (fits) return FormatCardText(pattern, value);
    std::string text(pattern);
    text += ' ';
    // The card's own text is preferred. Only when it is empty is the number written out, so "Load"
    // with 3.14159 gives "Load 3.14".
    if (value.number && value.text.empty()) {
        char number[64];
        std::snprintf(number, sizeof number, "%.2f", *value.number);
        text += number;
    } else {
        text += value.text;
    }
    return text;
}

bool IsLogicContainerId(std::string_view id) {
    static constexpr std::string_view kWord = "contain";
    // Besides rejecting other words early, the equal length keeps kWord[i] within range in the
    // loop. "Contain" matches, "container" doesn't.
    if (id.size() != kWord.size()) return false;
    for (std::size_t i = 0; i < id.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(id[i])) != kWord[i]) return false;
    return true;
}
