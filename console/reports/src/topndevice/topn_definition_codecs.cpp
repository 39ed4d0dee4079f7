#include "console/reports/topndevice/topn_definition_codecs.h"

#include <cstdlib>

namespace topn_codecs {

std::string JoinTexts(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += item + ";";
    if (!text.empty()) text.pop_back();
    return text;
}

std::vector<std::string> SplitTexts(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cut = text.find(';', start);
        items.push_back(text.substr(start, cut == std::string::npos ? cut : cut - start));
        if (cut == std::string::npos) break;
        start = cut + 1;
    }
    return items;
}

std::string EncodeIndicators(const std::vector<std::unique_ptr<MonitorIndicate>>& indicators) {
    std::vector<std::string> pieces;
    for (const auto& indicator : indicators)
        pieces.push_back(std::to_string(indicator->order) + "-" + indicator->monitorType + "-" +
                         indicator->returnName);
    return JoinTexts(pieces);
}

void DecodeIndicators(const std::string& text, std::vector<std::unique_ptr<MonitorIndicate>>& out) {
    for (const std::string& piece : SplitTexts(text)) {
        auto indicator = std::make_unique<MonitorIndicate>();
        const std::size_t first = piece.find('-');
        indicator->order = std::atoi(piece.substr(0, first).c_str());
        if (first != std::string::npos) {
            const std::size_t second = piece.find('-', first + 1);
            indicator->monitorType = piece.substr(
                first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
            if (second != std::string::npos) indicator->returnName = piece.substr(second + 1);
        }
        out.push_back(std::move(indicator));
    }
}

std::string EncodeSortIndicator(const MonitorIndicate& indicator) {
    return indicator.monitorType + "-" + indicator.returnName;
}

void DecodeSortIndicator(const std::string& text, MonitorIndicate& out) {
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        out.monitorType = text;
        out.returnName = text;
        return;
    }
    out.monitorType = text.substr(0, dash);
    out.returnName = text.substr(dash + 1);
}

}  // namespace topn_codecs
