#include "console/configuration/property_check.h"

#include <string_view>

#include "console/configuration/output_page.h"
#include "console/data/return.h"

namespace {

std::string MarkImage(const std::string& programFolder, const char* image) {
    std::string folder = programFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return "<img src='" + COutputPage::EscapeHtml(folder + "Report/" + image) + "'/>  ";
}

}  // namespace

bool ParseCheckAnswer(const vorn::VariableData& reply, CheckAnswer& out) {
    out = CheckAnswer();
    std::string text;
    if (reply.GetType() == vorn::VariableData::kString) {
        text = reply.GetString() ? reply.GetString() : "";
    } else if (reply.GetType() == vorn::VariableData::kBinary) {
        if (reply.GetBinaryLength() > 0)
            text.assign(reinterpret_cast<const char*>(reply.GetBinaryData()),
                        static_cast<std::size_t>(reply.GetBinaryLength()));
    } else {
        return false;
    }
    if (text.rfind("error", 0) == 0 || text.rfind("Error", 0) == 0) {
        out.failed = true;
        const std::size_t eq = text.find('=');
        const std::size_t end = text.find('\0');
        if (eq != std::string::npos && eq < end) out.message = text.substr(eq + 1, end - eq - 1);
        return true;
    }
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\0', at);
        if (end == std::string::npos) end = text.size();
        const std::string_view entry(text.data() + at, end - at);
        if (!entry.empty()) {
            const std::size_t eq = entry.find('=');
            CheckEntry& e = out.entries.emplace_back();
            e.text.assign(entry);
            e.name.assign(entry.substr(0, eq));
            if (eq != std::string_view::npos) e.value.assign(entry.substr(eq + 1));
        }
        at = end + 1;
    }
    return true;
}

std::string CheckTitleLine(const std::string& label, const std::string& help) {
    std::string line = COutputPage::EscapeHtml(label);
    if (!help.empty()) line += "(" + COutputPage::EscapeHtml(help) + ")";
    return line;
}

std::string CheckResultLine(const CheckAnswer& answer, const std::list<CReturn*>& outputs,
                            const std::string& programFolder) {
    if (answer.failed)
        return MarkImage(programFolder, "Failed.png") + COutputPage::EscapeHtml(answer.message);
    std::string line = MarkImage(programFolder, "Success.png");
    for (auto it = answer.entries.rbegin(); it != answer.entries.rend(); ++it) {
        const CReturn* output = nullptr;
        for (const CReturn* known : outputs)
            if (known != nullptr && it->name == known->m_strName.GetString()) output = known;
        const std::string shown =
            output != nullptr ? std::string(output->m_strLabel.GetString()) + "=" + it->value
                              : it->text;
        line += COutputPage::EscapeHtml(shown) + " ";
    }
    return line;
}

std::string CheckNoAnswerLine(const std::string& text, const std::string& programFolder) {
    return MarkImage(programFolder, "Failed.png") + COutputPage::EscapeHtml(text);
}
