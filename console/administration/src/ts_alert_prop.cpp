#include "console/administration/ts_alert_prop.h"

#include "console/data/packed_values.h"

namespace {

// The smallest packed entry: an integer (5 bytes) and an empty text (2).
constexpr int kLeastAlertEntryBytes = 7;

class AlertPropReader {
public:
    AlertPropReader(const std::uint8_t* data, int length)
        : m_begin(data), m_cursor(data), m_length(data == nullptr ? 0 : length) {}

    int Left() const { return m_length - static_cast<int>(m_cursor - m_begin); }

    bool Int(std::int32_t& out) {
        vorn::VariableData value;
        if (ReadPackedValue(Left(), value, m_cursor) != kPackOk || value.GetType() != 3)
            return false;
        out = value.GetInt();
        return true;
    }
    bool Text(std::string& out) {
        vorn::VariableData value;
        if (ReadPackedValue(Left(), value, m_cursor) != kPackOk || value.GetType() != 1)
            return false;
        out = FormatVariableValue(value);
        return true;
    }
    bool Choices(std::map<std::int32_t, std::string>& out) {
        std::int32_t count = 0;
        if (!Int(count) || count < 0 || count > Left() / kLeastAlertEntryBytes) return false;
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t key = 0;
            std::string text;
            if (!Int(key) || !Text(text)) return false;
            out[key] = std::move(text);
        }
        return true;
    }

private:
    const std::uint8_t* m_begin;
    const std::uint8_t* m_cursor;
    int m_length;
};

void AppendAlertInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    out.push_back(3);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void AppendAlertText(std::vector<std::uint8_t>& out, const std::string& text) {
    out.push_back(1);
    for (char c : text) {
        if (c == '\0') break;
        out.push_back(static_cast<std::uint8_t>(c));
    }
    out.push_back(0);
}

void AppendAlertChoices(std::vector<std::uint8_t>& out,
                        const std::map<std::int32_t, std::string>& choices) {
    AppendAlertInt(out, static_cast<std::int32_t>(choices.size()));
    for (const auto& [key, text] : choices) {
        AppendAlertInt(out, key);
        AppendAlertText(out, text);
    }
}

}  // namespace

std::vector<std::uint8_t> PackTsAlertProp(const TsAlertProp& prop) {
    std::vector<std::uint8_t> out;
    for (std::int32_t value :
         {prop.soundEnabled, prop.emailEnabled, prop.smsEnabled, prop.emailChoice, prop.smsChoice})
        AppendAlertInt(out, value);
    for (const std::string* text :
         {&prop.soundAddress, &prop.soundText, &prop.emailText, &prop.smsText})
        AppendAlertText(out, *text);
    AppendAlertChoices(out, prop.emailChoices);
    AppendAlertChoices(out, prop.smsChoices);
    return out;
}

int ReadTsAlertProp(const std::uint8_t* data, int length, TsAlertProp& prop) {
    prop.emailChoices.clear();
    prop.smsChoices.clear();
    AlertPropReader reader(data, length);
    for (std::int32_t* field : {&prop.soundEnabled, &prop.emailEnabled, &prop.smsEnabled,
                                &prop.emailChoice, &prop.smsChoice})
        if (!reader.Int(*field)) return kTsAlertPropCutOff;
    for (std::string* field : {&prop.soundAddress, &prop.soundText, &prop.emailText, &prop.smsText})
        if (!reader.Text(*field)) return kTsAlertPropCutOff;
    if (!reader.Choices(prop.emailChoices) || !reader.Choices(prop.smsChoices))
        return kTsAlertPropCutOff;
    return kTsAlertPropRead;
}
