// Feeds arbitrary bytes to the console core's readers of outside input. The first byte picks
// the reader; the rest is its input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/core/client_update.h"
#include "console/core/login_command_line.h"
#include "console/core/preload_map.h"
#include "console/core/user.h"
#include "console/core/user_check.h"
#include "console/core/window_layout.h"

namespace {

// NUL-separated pieces of the input.
std::vector<std::string> Pieces(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t nul = text.find('\0', start);
        out.push_back(text.substr(start, nul - start));
        if (nul == std::string::npos) return out;
        start = nul + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int which = data[0] % 5;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (which) {
        case 0: {
            std::vector<std::string> tokens = Pieces(input);
            std::vector<std::vector<char>> storage;
            for (const std::string& t : tokens)
                storage.emplace_back(t.c_str(), t.c_str() + t.size() + 1);
            std::vector<char*> args;
            for (auto& s : storage) args.push_back(s.data());
            LoginOptions options = ReadLoginOptions(args);
            if (options.complete && options.webPort < 0) std::abort();
            break;
        }
        case 1: {
            CUser user;
            std::vector<char> body(input.begin(), input.end());
            if (ReadUserCheckReply(user, body.data(), body.size(), "srv") == kUserCheckPassed) {
                user.IsAdministrator();
                for (const auto& [id, rights] : user.m_objectRights)
                    user.CanOperateObject(id + ".SD.1");
            }
            break;
        }
        case 2: {
            std::vector<char> body(input.begin(), input.end());
            ClientUpdateOffer offer;
            if (ParseClientUpdateOffer(body.data(), body.size(), offer) && IsAcceptableOffer(offer))
                MakeUpdaterArguments("TarvexEx", offer, "srv", "8121");
            break;
        }
        case 3: {
            std::vector<std::string> parts = Pieces(input);
            const std::string a = parts[0], b = parts.size() > 1 ? parts[1] : "";
            // Never both newer than the other.
            if (IsNewerVersion(a, b) && IsNewerVersion(b, a)) std::abort();
            if (IsNewerVersion(a, a)) std::abort();
            break;
        }
        case 4: {
            std::vector<std::string> parts = Pieces(input);
            int page = 0, sub = 0;
            ParsePageInfo(parts[0], page, sub);
            if (page < 0 || page > 9 || sub < 0) std::abort();
            RECT rect{};
            bool rewrite = false;
            if (ParseWinRect(parts.size() > 1 ? parts[1] : parts[0], 768, rect, rewrite) &&
                (rect.right - rect.left < 1 || rect.bottom >= 768))
                std::abort();
            PropertyPairs pairs;
            for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
                pairs.emplace_back(parts[i], vorn::VariableData(parts[i + 1].c_str()));
            std::string library;
            std::list<std::string> functions;
            ReadPreloadEntry(pairs, library, functions);
            for (const std::string& f : functions)
                if (f.empty() || f.find_first_of(";,") != std::string::npos) std::abort();
            break;
        }
    }
    return 0;
}
