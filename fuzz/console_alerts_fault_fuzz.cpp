// The fault reports' readers of outside input for the area's fuzz program: the categories and
// definitions read back from a tree of keys the input writes into an in-process data server,
// the report's page written from hostile labels, names, addresses and remarks (every element
// closed, no markup but the templates'), and the HTML view showing a hostile page.
#include "console_alerts_fault_fuzz.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "browser/browser.h"
#include "console/alerts/device_fault.h"
#include "console/alerts/fault.h"
#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_collection.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/fault_definitions.h"
#include "console/alerts/fault_report_html.h"
#include "console/alerts/fault_static_data.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/display.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace alerts_fuzz {

namespace {

namespace fs = std::filesystem;

// A folder of this process, removed at exit.
const fs::path& FuzzFolder() {
    static const fs::path folder = [] {
        fs::path made =
            fs::temp_directory_path() / ("tarvex-alerts-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(
                fs::temp_directory_path() / ("tarvex-alerts-fuzz-" + std::to_string(::getpid())),
                ec);
        });
        return made;
    }();
    return folder;
}

// An empty data server of this process on a free port, started once.
bool StartKeyServer() {
    static standins::DataServer* server = [] {
        // The sample's tree of keys (ZQ_INI among them); the fault keys are the input's.
        standins::DataServerOptions options;
        options.data_dir = (FuzzFolder() / "data").string();
        std::string copyError;
        if (!standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                           options.data_dir, &copyError))
            return static_cast<standins::DataServer*>(nullptr);
        auto* made = new standins::DataServer(options);  // the process's for good
        std::string error;
        if (!made->Start(&error)) return static_cast<standins::DataServer*>(nullptr);
        SetServerPort(made->port());
        SetTimeout(5);
        return made;
    }();
    return server != nullptr;
}

// Makes each missing key of a backslash path of ZQ_INI and stands the handle at it.
bool MakeKey(void*& key, const std::string& path) {
    std::string parent;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = path.find('\\', from);
        std::string name = path.substr(from, end == std::string::npos ? end : end - from);
        if (name.empty()) return false;
        const std::string here = parent.empty() ? name : parent + "\\" + name;
        if (ReopenSubKey(key, here, 8) != 1) {
            if (ReopenSubKey(key, parent, 8) != 1 || AppendSubKey(key, name) != 1) return false;
        }
        parent = here;
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return ReopenSubKey(key, path, 8) == 1;
}

struct IniHandle {
    IniHandle() { opened = OpenKey("127.0.0.1", "ZQ_INI", "", handle, 8) == 1; }
    ~IniHandle() {
        if (opened) CloseCTHandle(handle);
    }
    IniHandle(const IniHandle&) = delete;
    IniHandle& operator=(const IniHandle&) = delete;
    void* handle = reinterpret_cast<void*>(-1);
    bool opened = false;
};

// The pieces of the input between NULs, at least `count` of them (missing ones empty).
std::vector<std::string> Pieces(const std::string& text, std::size_t count) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find('\0', from);
        if (end == std::string::npos) end = text.size();
        pieces.push_back(text.substr(from, end - from));
        from = end + 1;
    }
    pieces.resize(std::max(pieces.size(), count));
    return pieces;
}

// No '<' but the start of a tag, and every element with a required end tag closed in order.
void CheckWellFormed(const std::string& page) {
    static const char* const kClosed[] = {"html",  "head", "title", "style", "body",
                                          "table", "div",  "h1",    "h2",    "p"};
    std::vector<std::string> open;
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1)) {
        const std::size_t end = page.find('>', at);
        if (end == std::string::npos) __builtin_trap();
        const bool closing = page.compare(at, 2, "</") == 0;
        std::size_t name = at + (closing ? 2 : 1);
        std::size_t stop = name;
        while (stop < end && std::isalnum(static_cast<unsigned char>(page[stop]))) ++stop;
        if (stop == name) __builtin_trap();
        std::string tag = page.substr(name, stop - name);
        std::transform(tag.begin(), tag.end(), tag.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        bool required = false;
        for (const char* closed : kClosed) required = required || tag == closed;
        if (!required) continue;
        if (!closing) {
            open.push_back(tag);
        } else {
            if (open.empty() || open.back() != tag) __builtin_trap();
            open.pop_back();
        }
        if (!closing && tag == "style") {
            // A style sheet holds no tags: go on at its end.
            const std::size_t sheetEnd = page.find("</style>", end);
            if (sheetEnd == std::string::npos) __builtin_trap();
            at = sheetEnd - 1;
        }
    }
    if (!open.empty()) __builtin_trap();
}

// The report's templates in a program folder of this process, from the source tree.
bool UseReportTemplates() {
    static const bool ready = [] {
        const fs::path program = FuzzFolder() / "program";
        const fs::path templates = program / "Report" / "faultreport";
        std::error_code ec;
        fs::create_directories(templates, ec);
        for (const char* page : {"faultreport.htm", "faultcategory.htm"})
            fs::copy_file(
                tarvex_test::SourcePath(std::string("console/alerts/faultreport/") + page),
                templates / page, fs::copy_options::overwrite_existing, ec);
        tarvex::set_program_folder(program.string() + "/");
        return fs::exists(templates / "faultcategory.htm");
    }();
    return ready;
}

}  // namespace

void FuzzFaultKeys(const std::string& text) {
    if (!StartKeyServer()) return;
    {
        IniHandle root;
        if (!root.opened) return;
        for (const char* path : {"faultcategory", "faultreport"}) {
            if (ReopenSubKey(root.handle, path, 8) == 1) DeleteKey(root.handle);
            CloseCTHandle(root.handle);
            root.opened = OpenKey("127.0.0.1", "ZQ_INI", "", root.handle, 8) == 1;
            if (!root.opened) return;
        }
    }
    // One property a line: "<c|r><key name>|<name>|<value>" under faultcategory or faultreport;
    // a value "#<n>" is an integer. A line without a property only makes its key.
    IniHandle key;
    if (!key.opened) return;
    std::size_t start = 0;
    int lines = 0;
    while (start < text.size() && lines++ < 64) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty()) continue;
        const std::string table = line[0] == 'r' ? "faultreport" : "faultcategory";
        const std::size_t first = line.find('|');
        std::string name = line.substr(1, first == std::string::npos ? first : first - 1);
        name.erase(std::remove(name.begin(), name.end(), '\\'), name.end());
        const std::string path = name.empty() ? table : table + "\\" + name;
        if (!MakeKey(key.handle, path) || first == std::string::npos) continue;
        const std::size_t second = line.find('|', first + 1);
        if (second == std::string::npos) continue;
        const std::string property = line.substr(first + 1, second - first - 1);
        const std::string value = line.substr(second + 1);
        if (property.empty()) continue;
        if (!value.empty() && value[0] == '#')
            PutKeyPropertyInt(property, std::atoi(value.c_str() + 1), key.handle);
        else
            PutKeyPropertyString(property, value, key.handle);
    }

    alerts::CFaultCategoryCollection categories;
    if (alerts::LoadFaultCategories(categories, key.handle) && !categories.m_bLoaded)
        __builtin_trap();
    for (const auto& [id, category] : categories.m_map) {
        if (category->m_nCategoryId != id) __builtin_trap();
        for (const std::string& scope : category->m_scope)
            if (scope.empty() || scope.find(';') != std::string::npos) __builtin_trap();
        // What is read writes back and reads again the same.
        if (!alerts::SaveFaultCategory(key.handle, *category)) continue;
        alerts::CFaultCategory again;
        if (alerts::LoadFaultCategory(id, again, key.handle) &&
            (again.m_scope != category->m_scope || again.m_strLabel != category->m_strLabel))
            __builtin_trap();
    }
    alerts::CFaultCollection definitions;
    alerts::LoadFaultReportDefs(definitions, "127.0.0.1");
    for (const auto& [id, definition] : definitions.m_map)
        if (definition->m_nFaultId != id) __builtin_trap();
}

void FuzzFaultPage(const std::string& text) {
    if (!UseReportTemplates()) return;
    const std::vector<std::string> piece = Pieces(text, 7);
    alerts::CFaultStaticData data;
    data.m_nInteractive = 1;
    data.m_pDefinition = std::make_unique<alerts::CFaultData>();
    data.m_pDefinition->m_strLabel = piece[0];
    data.m_pDefinition->m_nType = static_cast<int>(piece[6].size() % 4);
    data.m_begin = vorn::TimeFace(2026, 12, 29, 0, 0, 0);
    data.m_end = vorn::TimeFace(2026, 12, 30, 0, 0, 0);
    const int sections = 1 + static_cast<int>(piece[6].size() % 3);
    for (int i = 0; i < sections; ++i) {
        auto fault = std::make_unique<alerts::CFault>();
        fault->m_pCategory = std::make_unique<alerts::CFaultCategory>();
        fault->m_pCategory->m_nCategoryId = i + 1;
        fault->m_pCategory->m_strLabel = piece[1 + i % 2];
        auto device = std::make_unique<alerts::CDeviceFault>();
        device->m_strDeviceName = piece[2];
        device->m_strTargetAddress = piece[4];
        device->m_nFaultCount = 1 + i;
        device->m_nFaultMinutes = static_cast<std::int32_t>(piece[5].size());
        fault->m_devices[piece[2] + std::to_string(i)] = std::move(device);
        alerts::CErrorEvent event;
        event.m_strDeviceName = piece[2];
        event.m_strMonitorName = piece[3];
        event.m_strRemark = piece[5];
        event.m_strDeviceTargetAddress = piece[4];
        event.m_nState = static_cast<std::int32_t>((piece[5].size() + i) % 6);
        event.m_duration = vorn::TimeSegment(static_cast<std::int64_t>(piece[6].size()) * 61);
        fault->m_lstErrorEvents.push_back(event);
        fault->m_nFaultCount = (piece[6].size() & 1) != 0 ? i : 1 + i;
        fault->m_nFaultMinutes = static_cast<std::int32_t>(piece[5].size() % 2000);
        data.m_nFaultCountTotal += fault->m_nFaultCount;
        data.m_nFaultMinutesTotal += fault->m_nFaultMinutes;
        data.m_categories.push_back(std::move(fault));
    }
    std::string page;
    if (!data.WriteIndexPage(page)) return;
    CheckWellFormed(page);
    // Each text of the server reaches the page only escaped (the label in the title, the rest
    // in the sections of categories with faults).
    if (page.find(alerts::EscapeFaultHtml(piece[0])) == std::string::npos) __builtin_trap();
}

void FuzzHtmlView(const std::string& text) {
    static tarvex::display::HeadlessDisplay* display = [] {
        RegisterBrowserWindowClass();
        return new tarvex::display::HeadlessDisplay(640, 480);  // the process's for good
    }();
    if (text.empty()) return;
    const HWND window = ::CreateWindowEx(0, kBrowserWindowClass, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                         640, 480, nullptr, nullptr, nullptr, nullptr);
    if (window == nullptr) return;
    // A page file beside two pictures of any bytes, shown as a file or from memory; then drawn,
    // laid out at another width, scrolled and clicked in.
    const fs::path folder = FuzzFolder() / "view";
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::vector<std::string> piece = Pieces(text.substr(1), 2);
    std::ofstream(folder / "page.html", std::ios::binary | std::ios::trunc) << piece[0];
    std::ofstream(folder / "a.png", std::ios::binary | std::ios::trunc) << piece[1];
    std::ofstream(folder / "b.gif", std::ios::binary | std::ios::trunc) << piece[1];
    const int how = static_cast<unsigned char>(text[0]);
    if ((how & 1) != 0)
        BrowserNavigate(window, (folder / "page.html").string());
    else
        BrowserLoadDocument(window, piece[0], folder.string());
    ::UpdateWindow(window);
    display->PumpUntilIdle();
    ::MoveWindow(window, 0, 0, 120 + (how & 0xF0), 300, TRUE);
    ::SendMessage(window, WM_KEYDOWN, (how & 2) != 0 ? VK_END : VK_NEXT, 0);
    display->Click(10 + (how & 0x3F), 10 + (how & 0x7F));
    display->PumpUntilIdle();
    display->Compose();
    BrowserFindElements(window, "a");
    if (BrowserScrollY(window) < 0) __builtin_trap();
    ::DestroyWindow(window);
    display->PumpUntilIdle();
}

}  // namespace alerts_fuzz
