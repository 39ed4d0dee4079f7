/*
 * Turns the command line into an Options value and holds the usage text. ParseOptions walks the
 * arguments once from left to right and passes the value of --type to ParseKeys, which expands the
 * escapes into KeySteps. The first error ends the walk with its message in `error`, and `out` then
 * keeps what was parsed before it.
 */
#include "sample_options.h"

#include <cctype>
#include <string_view>

#include "platform/window.h"

namespace tarvex::sample {
namespace {

// A step carries either a virtual key with `ch` 0, or vkey 0 with a character. For example a\T
// becomes {0, false, 'a'} and {VK_TAB, true, 0}.
bool ParseKeys(std::string_view text, std::vector<KeyStep>& out, std::string& error) {
    // A second --type therefore replaces the keys of the first instead of adding to them.
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            // With the casts, bytes from 0x80 up fail the upper bound whether or not char is
            // signed.
            if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') {
                error = "--type: only printable ASCII characters and escapes can be typed";
                return false;
            }
            out.push_back(KeyStep{0, false, c});
            continue;
        }
        // Steps onto the escape letter; the loop's own increment then passes it.
        if (++i == text.size()) {
            error = "--type: a lone backslash at the end";
            return false;
        }
        switch (text[i]) {
            case 't':
                out.push_back(KeyStep{VK_TAB, false, 0});
                break;
            case 'T':
                out.push_back(KeyStep{VK_TAB, true, 0});
                break;
            case 'n':
                out.push_back(KeyStep{VK_RETURN, false, 0});
                break;
            case 'e':
                out.push_back(KeyStep{VK_ESCAPE, false, 0});
                break;
            case 'd':
                out.push_back(KeyStep{VK_DOWN, false, 0});
                break;
            case 'u':
                out.push_back(KeyStep{VK_UP, false, 0});
                break;
            case '\\':
                out.push_back(KeyStep{0, false, '\\'});
                break;
            default:
                error = std::string("--type: unknown escape \\") + text[i];
                return false;
        }
    }
    return true;
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, Options& out, std::string& error) {
    using namespace std::string_view_literals;
    out = Options{};
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i] ? argv[i] : "";
        // Parsing goes on after --help, so a bad option behind it still fails.
        if (arg == "--help"sv || arg == "-h"sv) {
            out.help = true;
            continue;
        }
        if (arg != "--screenshot"sv && arg != "--lang"sv && arg != "--type"sv) {
            error = "unknown option " + std::string(arg);
            return false;
        }
        // The next argument is the value whatever it looks like: `--type --help` types the text
        // "--help".
        if (i + 1 >= argc || argv[i + 1] == nullptr) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        std::string_view value = argv[++i];
        if (arg == "--screenshot"sv) {
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            out.screenshot = value;
        } else if (arg == "--lang"sv) {
            if (value == "1033"sv)
                out.language = 1033;
            else if (value == "2052"sv)
                out.language = 2052;
            else {
                error = "--lang takes 1033 (English) or 2052 (Chinese), not " + std::string(value);
                return false;
            }
        } else {
            if (!ParseKeys(value, out.keys, error)) return false;
            // Set even for an empty key text, which is a script without keys.
            out.scripted = true;
        }
    }
    return true;
}

const char* Usage() {
    return "usage: tarvex-sample-dialog [--screenshot file.png] [--lang 1033|2052] [--type keys]\n"
           "  Shows the connection settings dialog; prints the values on OK (exit 0), "
           "\"cancelled\" (exit 1).\n"
           "  --type types keys into the dialog after its first paint (\\t Tab, \\T Shift+Tab, \\n "
           "Enter,\n"
           "  \\e Escape, \\d Down, \\u Up, \\\\ backslash); on the headless display it is "
           "required.\n";
}

}  // namespace tarvex::sample
