/*
 * Builds the text rows of an information card for a device or a line, and can wrap such rows in a
 * menu. DeviceCardRows and LineCardRows load their patterns from the data host by text id and let
 * FormatCardText put one value into a pattern. MakeCardMenu takes finished strings, so it works
 * for both cards alike. Missing facts are settled while the rows are built: a row is left out or
 * replaced by a fixed text, depending on the fact.
 */
#include "console/mapeditors/topo_info_card.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "console/core/base_app_helpers.h"
#include "console/data/data_host.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// Rows share this one id, so an item's id cannot tell which row it is.
constexpr int kCardRowId = 401;
constexpr int kCardRowKind = 16;
constexpr int kCardRootKind = 1;
constexpr const char* kCardRoot = "TOOL_ALLDEVICE_VIEW";

// Device card.
constexpr int kCardName = 34491;
constexpr int kCardAddress = 34321;
constexpr int kCardContact = 34682;
constexpr int kCardTelephony = 33283;
constexpr int kCardDuty = 34440;
constexpr int kCardUnit = 32902;
constexpr int kCardCpu = 34855;
constexpr int kCardMemory = 33457;
constexpr int kCardLastPoll = 34619;

// Line card: the ends, then BandwidthText's figures in the card's order with their two texts.
constexpr int kCardSourceDevice = 34428;
constexpr int kCardSourceNumber = 33762;
constexpr int kCardSourceLabel = 34059;
constexpr int kCardSourceUnknown = 34670;
constexpr int kCardSourceUnknownPort = 34798;
constexpr int kCardDestinationDevice = 33909;
constexpr int kCardDestinationNumber = 34427;
constexpr int kCardDestinationLabel = 34669;
constexpr int kCardDestinationUnknown = 32889;
constexpr int kCardInRate = 33908;
constexpr int kCardInRateNone = 33009;
constexpr int kCardOutRate = 33510;
constexpr int kCardOutRateNone = 33148;
constexpr int kCardUnicast = 34797;
constexpr int kCardUnicastNone = 32888;
constexpr int kCardLoss = 33147;
constexpr int kCardLossNone = 33907;
constexpr int kCardError = 33630;
constexpr int kCardErrorNone = 34547;
constexpr int kCardInUse = 33146;
constexpr int kCardInUseNone = 33509;
constexpr int kCardOutUse = 34668;
constexpr int kCardOutUseNone = 34546;
constexpr int kCardBandwidth = 34426;
constexpr int kCardBandwidthNone = 34174;

struct CardEndTexts {
    // The two functions below fill these by position and all five are strings, so a changed order
    // here still compiles but puts texts in the wrong rows.
    std::string device, number, label, unknownDevice, unknownInterface;
};

CardEndTexts SourceEndTexts() {
    CDataHost& host = GetDataHost();
    return {host.LoadText(kCardSourceDevice), host.LoadText(kCardSourceNumber),
            host.LoadText(kCardSourceLabel), host.LoadText(kCardSourceUnknown),
            host.LoadText(kCardSourceUnknownPort)};
}

// One unknown text fills both unknown slots here, so an unknown destination gives the same row
// twice, while the source has separate texts for device and port.
CardEndTexts DestinationEndTexts() {
    CDataHost& host = GetDataHost();
    return {host.LoadText(kCardDestinationDevice), host.LoadText(kCardDestinationNumber),
            host.LoadText(kCardDestinationLabel), host.LoadText(kCardDestinationUnknown),
            host.LoadText(kCardDestinationUnknown)};
}

struct CardFigure {
    // Index into the traffic's m_values, not the position of the row.
    int figure;
    // The known text is a pattern still waiting for its value; the unknown text is shown as it
    // stands.
    std::string known, unknown;
};

// List order is row order: index 4 stands before 3, so the loss row comes above the error row.
// Moving an entry moves its row but not its value.
std::vector<CardFigure> CardFigures() {
    CDataHost& host = GetDataHost();
    return {
        {0, host.LoadText(kCardInRate), host.LoadText(kCardInRateNone)},  // the in-rate text
        {1, host.LoadText(kCardOutRate), host.LoadText(kCardOutRateNone)},
        {2, host.LoadText(kCardUnicast), host.LoadText(kCardUnicastNone)},
        {4, host.LoadText(kCardLoss), host.LoadText(kCardLossNone)},
        {3, host.LoadText(kCardError), host.LoadText(kCardErrorNone)},
        {5, host.LoadText(kCardInUse), host.LoadText(kCardInUseNone)},
        {6, host.LoadText(kCardOutUse), host.LoadText(kCardOutUseNone)},
        {7, host.LoadText(kCardBandwidth), host.LoadText(kCardBandwidthNone)},  // Mbit/s
    };
}

constexpr double kBitsPerMegabit = 1000000.0;

// The format must take exactly one double. Output longer than 63 characters is cut to fit the
// buffer.
std::string CardNumber(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

void AddEndRows(std::vector<std::string>& rows, const LinkEndFacts& end,
                const CardEndTexts& texts) {
    // An unknown end still gives two rows. A known end gives two as well, or just the device row
    // when its interface was not read.
    if (!end.known) {
        rows.push_back(texts.unknownDevice);
        rows.push_back(texts.unknownInterface);
        return;
    }
    rows.push_back(FormatCardText(texts.device, CardValue::Text(end.name)));
    if (!end.interfaceRead) return;
    if (end.label.empty())
        rows.push_back(FormatCardText(texts.number, CardValue::Number(end.number)));
    else
        rows.push_back(FormatCardText(texts.label, CardValue::Text(end.label)));
}

}  // namespace

// Patterns are parsed here instead of being handed to printf, because they come from a text table:
// a placeholder that does not suit the value stays visible as text. The first one that suits takes
// the value and later ones are copied literally, so "%d of %d" with 5 gives "5 of %d".
std::string FormatCardText(std::string_view pattern, const CardValue& value) {
    std::string out;
    bool used = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%') {
            out += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // %[.N]c
        std::size_t at = i + 1;
        int precision = -1;
        if (at < pattern.size() && pattern[at] == '.') {
            std::size_t digits = at + 1;
            // Takes at most two digits. For "%.2f" the precision becomes 2 and the kind is read at
            // the f; "%.f" has no digits, so the dot itself is taken as the kind and nothing is
            // filled.
            while (digits < pattern.size() && digits - at <= 2 &&
                   std::isdigit(static_cast<unsigned char>(pattern[digits])))
                ++digits;
            if (digits > at + 1) {
                precision = std::atoi(std::string(pattern.substr(at + 1, digits - at - 1)).c_str());
                at = digits;
            }
        }
        // A pattern that ends in a lone percent sign gets a kind of zero, which matches no branch,
        // so the sign is copied.
        const char kind = at < pattern.size() ? pattern[at] : '\0';
        std::string filled;
        bool fits = false;
        // Text wins over a number here; a value with a number but no text is written with two
        // decimals, and a value with neither fills in as empty.
        if (!used && kind == 's') {
            fits = !value.text.empty() || !value.number;
            filled = fits ? value.text : std::string();
            if (!fits) {
                filled = CardNumber("%.2f", *value.number);
                fits = true;
            }
        } else if (!used && (kind == 'd' || kind == 'i' || kind == 'u') && precision < 0 &&
                   value.number) {
            // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3.
            filled = std::to_string(static_cast<long long>(std::llround(*value.number)));
            fits = true;
        } else if (!used && (kind == 'f' || kind == 'g') && value.number) {
            const std::string format = "%." + std::to_string(precision < 0 ? 6 : precision) + kind;
            filled = CardNumber(format.c_str(), *value.number);
            fits = true;
        }
        // Copies just the percent sign; the loop then copies the characters behind it like
        // ordinary text.
        if (!fits) {
            out += pattern[i];
            continue;
        }
        out += filled;
        used = true;
        // Leaves i on the kind letter, and the loop's own step moves past it.
        i = at;
    }
    return out;
}

std::vector<std::string> DeviceCardRows(const DeviceCardFacts& facts) {
    CDataHost& host = GetDataHost();
    std::vector<std::string> rows;
    rows.push_back(FormatCardText(host.LoadText(kCardName), CardValue::Text(facts.name)));
    rows.push_back(FormatCardText(host.LoadText(kCardAddress), CardValue::Text(facts.address)));
    if (!facts.hasSnmpType) {
        // Without an SNMP type there are no readings to show, so the card lists the contact facts
        // and skips the empty ones. The pointers refer into facts, which outlives this array.
        const std::pair<std::string, const std::string*> contacts[] = {
            {host.LoadText(kCardContact), &facts.contact},
            {host.LoadText(kCardTelephony), &facts.telephony},
            {host.LoadText(kCardDuty), &facts.duty},
            {host.LoadText(kCardUnit), &facts.unit}};
        for (const auto& [text, value] : contacts)
            if (!value->empty()) rows.push_back(FormatCardText(text, CardValue::Text(*value)));
        return rows;
    }
    // A negative reading means there is none; 0 is a real value and gets its row.
    if (facts.cpu >= 0)
        rows.push_back(FormatCardText(host.LoadText(kCardCpu), CardValue::Number(facts.cpu)));
    if (facts.memory >= 0)
        rows.push_back(FormatCardText(host.LoadText(kCardMemory), CardValue::Number(facts.memory)));
    if (!facts.lastPoll.empty())
        rows.push_back(
            FormatCardText(host.LoadText(kCardLastPoll), CardValue::Text(facts.lastPoll)));
    return rows;
}

std::vector<std::string> LineCardRows(const LinkEndFacts& source, const LinkEndFacts& destination,
                                      const BandwidthText& traffic) {
    std::vector<std::string> rows;
    AddEndRows(rows, source, SourceEndTexts());
    AddEndRows(rows, destination, DestinationEndTexts());
    for (const CardFigure& figure : CardFigures()) {
        const double value = traffic.m_values[figure.figure];
        // Written as a negated comparison so that NaN also counts as unknown; a plain test for
        // less than zero would let it through.
        if (!(value >= 0)) {
            rows.push_back(figure.unknown);
            continue;
        }
        // Just figure 7 is scaled: 100000000 becomes 100.
        CardValue filled = CardValue::Number(figure.figure == 7 ? value / kBitsPerMegabit : value);
        // The number stays in place beside the text, so the loaded pattern decides: %s shows the
        // prepared text, %f or %d the number.
        if (figure.figure == 0) filled.text = traffic.m_strIn;
        if (figure.figure == 1) filled.text = traffic.m_strOut;
        rows.push_back(FormatCardText(figure.known, filled));
    }
    return rows;
}

DSMenuItem* MakeCardMenu(const std::vector<std::string>& rows) {
    DSMenuItem* root = CreateDSMenuItem(0, kCardRootKind, 0, kCardRoot, kCardRoot, nullptr);
    if (root == nullptr) return nullptr;
    for (const std::string& row : rows) {
        DSMenuItem* item =
            CreateDSMenuItem(kCardRowId, kCardRowKind, 0, row.c_str(), row.c_str(), nullptr);
        if (item == nullptr) {
            // The caller gets a whole menu or null, never a partly filled one.
            FreeDSMenuItem(root);
            return nullptr;
        }
        AppendDSMenuSubItem(root, item);
    }
    return root;
}
