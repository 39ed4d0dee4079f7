#include "console/core/key_script.h"

#include "platform/window.h"

namespace {

void Inject(int vkey, bool down) {
    tarvex::user::InputEvent event;
    event.kind = down ? tarvex::user::InputKind::KeyDown : tarvex::user::InputKind::KeyUp;
    event.vkey = vkey;
    tarvex::user::InjectInput(event);
}

void Stroke(int vkey, bool shift) {
    if (shift) Inject(VK_SHIFT, true);
    Inject(vkey, true);
    Inject(vkey, false);
    if (shift) Inject(VK_SHIFT, false);
}

}  // namespace

bool ParseKeyScript(std::string_view text, std::vector<ScriptKey>& keys, std::string& error) {
    keys.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\\') {
            if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) > '~') {
                error = "only printable ASCII characters and escapes can be typed";
                return false;
            }
            keys.push_back(ScriptKey{0, false, c});
            continue;
        }
        if (++i == text.size()) {
            error = "a lone backslash at the end";
            return false;
        }
        switch (text[i]) {
            case 't':
                keys.push_back(ScriptKey{VK_TAB, false, 0});
                break;
            case 'T':
                keys.push_back(ScriptKey{VK_TAB, true, 0});
                break;
            case 'n':
                keys.push_back(ScriptKey{VK_RETURN, false, 0});
                break;
            case 'e':
                keys.push_back(ScriptKey{VK_ESCAPE, false, 0});
                break;
            case 'd':
                keys.push_back(ScriptKey{VK_DOWN, false, 0});
                break;
            case 'u':
                keys.push_back(ScriptKey{VK_UP, false, 0});
                break;
            case '\\':
                keys.push_back(ScriptKey{0, false, '\\'});
                break;
            default:
                error = std::string("unknown escape \\") + text[i];
                return false;
        }
    }
    return true;
}

void TypeKeyScript(const std::vector<ScriptKey>& keys) {
    for (const ScriptKey& key : keys) {
        if (key.vkey != 0) {
            Stroke(key.vkey, key.shift);
            continue;
        }
        const SHORT scan = VkKeyScan(key.ch);
        if (scan != -1) Stroke(scan & 0xFF, (scan & 0x100) != 0);
    }
}
