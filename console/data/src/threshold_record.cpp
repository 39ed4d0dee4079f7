/*
 * Packs a threshold as its text, its expression, a condition count and then four texts per
 * condition, and unpacks the same sequence. Both directions use a small lambda that moves the
 * cursor and the running byte count together, and stop at the first value that fails.
 * GetPackedSize adds up the same fields to size the buffer.
 */
#include "console/data/threshold_record.h"

#include "console/data/packed_values.h"

namespace {
int ThresholdTextSize(const std::string& text) { return static_cast<int>(text.size()) + 2; }
}  // namespace

int ThresholdRecord::GetPackedSize() const {
    int size = ThresholdTextSize(m_strText) + ThresholdTextSize(m_strExpression) + 5;
    for (const auto& c : m_conditions)
        size += ThresholdTextSize(c.name) + ThresholdTextSize(c.value) + ThresholdTextSize(c.op) +
                ThresholdTextSize(c.relation);
    return size;
}

int ThresholdRecord::Pack(std::uint8_t* buffer, int size, int& written) const {
    written = 0;
    std::uint8_t* cursor = buffer;
    auto text = [&](const std::string& t) {
        int n = PackTextValue(cursor, size - written, t.c_str());
        if (n < 0) return false;
        written += n;
        return true;
    };
    // On failure the count still holds the bytes already written.
    if (!text(m_strText) || !text(m_strExpression)) return kPackHeadUnreadable;
    int n = PackIntValue(cursor, size - written, static_cast<std::int32_t>(m_conditions.size()));
    if (n < 0) return kPackHeadUnreadable;
    written += n;
    for (const auto& c : m_conditions)
        if (!text(c.name) || !text(c.value) || !text(c.op) || !text(c.relation))
            return kPackHeadUnreadable;
    return kPackOk;
}

int ThresholdRecord::Unpack(const std::uint8_t* buffer, int length, int& read) {
    read = 0;
    const std::uint8_t* cursor = buffer;
    vorn::VariableData value;
    auto next = [&](std::string& out) {
        if (ReadPackedValue(length - read, value, cursor) != kPackOk) return false;
        read = static_cast<int>(cursor - buffer);
        out = FormatVariableValue(value);
        return true;
    };
    // Old conditions are dropped first; after a cut, only those read completely are present.
    ClearConditions();
    if (!next(m_strText) || !next(m_strExpression)) return kPackValueUnreadable;
    std::string countText;
    if (!next(countText)) return kPackValueUnreadable;
    // The lambda leaves the last value in the shared variable, so the count is taken from there as
    // a number. Zero or a negative number reads no conditions.
    int count = GetIntValue(value);
    for (int i = 0; i < count; ++i) {
        ThresholdCondition c;
        if (!next(c.name) || !next(c.value) || !next(c.op) || !next(c.relation))
            return kPackValueUnreadable;
        m_conditions.push_back(std::move(c));
    }
    return kPackOk;
}
