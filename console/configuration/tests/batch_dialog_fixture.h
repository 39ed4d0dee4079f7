// What the batch dialogs' tests share: a small monitored-object tree (two top groups, a device
// the user may not operate, a monitor without object), the objects of its monitors, the type
// definitions by plug-in, a scripted server (one result per send, or no connection) and the
// queue pushes and message boxes seen, on a headless screen with the console's texts.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/configuration/batch_dialog_source.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "skin/controls/ds_tree_ctrl.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace batch_dialog_fixture {

// Serves as the console's data host during a test: texts come from the resource table that
// UseLanguage sets up, while the server address and web port are plain fields a test may change
// before it opens a dialog.
class BatchTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string server;
    int webPort = 8121;
    std::string LoadText(int id) override {
        // A negative id gets an empty text here, since the cast to unsigned would turn it into a
        // very large id.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return server; }
    int GetWebPort() override { return webPort; }
};

// The tree's items as indented lines, "[x]" for a tick.
inline void DescribeBatchTree(const CDSTreeCtrl::Node* first, int level,
                              std::vector<std::string>& out) {
    // Siblings are walked by the loop and children by recursion, two spaces deeper per level: a
    // ticked "Core" at level 1 becomes "  [x]Core".
    for (const CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
        out.push_back(std::string(2 * level, ' ') +
                      ((item->dwState & DSTIS_CHECKED) ? "[x]" : "[ ]") + item->szText);
        DescribeBatchTree(item->pChild, level + 1, out);
    }
}

// One recorded send. The payload is copied by length, so NUL bytes inside it are kept and can be
// compared.
struct Send {
    std::string verb;
    std::string payload;
};
// One recorded queue push, with its ids in the order they were handed over; the server address is
// checked on arrival and not kept.
struct Push {
    std::string queue;
    std::string label;
    std::vector<std::string> ids;
};

// Holds the tree, the objects and the scripted answers. The callbacks made by Source read these
// members at the time of each call, so a test can change them while a dialog is open, and the
// fixture has to outlive the dialogs that use them.
class BatchDialogFixture : public SkinDialogFixture<::testing::Test> {
protected:
    BatchDialogFixture() : SkinDialogFixture(1000, 640, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        // Notices go to standard error, where Boxes can capture their text, and no box has to be
        // closed by the script.
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        root_.SetId("");
        root_.SetName("Network");
        TreeData* head = Add(&root_, "1", "Head office", TreeData::kKindTopGroup);
        TreeData* core = Add(head, "1.SG.1", "Core", TreeData::kKindGroup);
        TreeData* router = Add(core, "1.SD.1", "Router A", TreeData::kKindDevice);
        Add(router, "1.SD.1.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, "Ping");
        Add(router, "1.SD.1.SubMonitor.Cpu_1", "CPU", TreeData::kKindMonitor, "Cpu");
        TreeData* sw = Add(core, "1.SD.2", "Switch B", TreeData::kKindDevice);
        Add(sw, "1.SD.2.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, "Ping");
        TreeData* locked = Add(head, "1.SD.9", "Locked", TreeData::kKindDevice);
        Add(locked, "1.SD.9.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, "Ping");
        TreeData* lost = Add(head, "1.SD.3", "Server C", TreeData::kKindDevice);
        // With no plug-in name given, Add creates no object for this monitor, so the source's find
        // returns null for its id.
        Add(lost, "1.SD.3.SubMonitor.Ping_1", "lost", TreeData::kKindMonitor);
        TreeData* branch = Add(&root_, "2", "Branch", TreeData::kKindTopGroup);
        TreeData* edge = Add(branch, "2.SD.1", "Branch router", TreeData::kKindDevice);
        Add(edge, "2.SD.1.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, "Ping");
        Add(edge, "2.SD.1.SubMonitor.If_1", "wan", TreeData::kKindMonitor, "networkinterface");
        // Only the device's own id is refused; canOperate still answers true for the monitor below
        // it, so a dialog has to ask about the device.
        forbidden_ = {"1.SD.9"};
        types_["Ping"] = {{"zqlabel", "Ping"}, {"zqconcurrentflag", "icmp"}};
        types_["Cpu"] = {{"zqlabel", "CPU"}, {"zqconcurrentflag", "snmp"}};
        types_["networkinterface"] = {{"zqlabel", "Interface"}, {"zqconcurrentflag", "snmp"}};
    }
    void TearDown() override {
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        // The host is a member of the fixture, so the global pointer to it is cleared before the
        // fixture is destroyed.
        SetDataHost(nullptr);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        // Locale 1033, US English, selects language 1 of the table; every other locale selects 0.
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return host_.LoadText(id); }
    // Creates a node, links it with its parent in both directions and gives it an object of the
    // same kind. A monitor gets an object only when a plug-in name is passed, the other kinds get
    // one in any case. The nodes are held by unique_ptr, so the returned pointers stay valid while
    // the vector grows.
    TreeData* Add(TreeData* parent, const std::string& id, const std::string& name, int kind,
                  const char* plugin = nullptr) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name.c_str());
        node->m_nType = kind;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        if (plugin != nullptr || kind != TreeData::kKindMonitor) {
            objects_[id] = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
            objects_[id]->m_nType = kind;
            if (plugin != nullptr)
                objects_[id]->SetProp("", "zqpluginname", false, PropertyValue(plugin));
        }
        return node;
    }
    std::string Prop(const std::string& id, const char* name) {
        // An id without an object makes at() throw, which fails the test, where operator[] would
        // quietly add an empty entry.
        return objects_.at(id)->GetPropText(name).GetString();
    }
    BatchDialogSource Source() {
        BatchDialogSource s;
        s.root = [this] { return shownRoot_; };
        s.find = [this](const std::string& id) -> CCommObj* {
            auto it = objects_.find(id);
            return it == objects_.end() ? nullptr : it->second.get();
        };
        s.iconKey = [](TreeData*) { return std::string("COMMON_S_WHITE"); };
        s.canOperate = [this](const std::string& id) { return forbidden_.count(id) == 0; };
        s.typesReadable = [this] { return typesReadable_; };
        s.typeKnown = [this](const std::string& plugin) {
            // While the types are unreadable, every plug-in counts as unknown, even one that has
            // an entry in types_.
            return typesReadable_ && types_.count(plugin) != 0;
        };
        s.typeProperty = [this](const std::string& plugin, const std::string& path,
                                const std::string& name, std::string& value) {
            // Types and their sub-paths share one map: plug-in "Ping" with an empty path looks up
            // "Ping", with path "page1" it looks up "Ping\page1".
            auto type = types_.find(path.empty() ? plugin : plugin + "\\" + path);
            if (!typesReadable_ || type == types_.end()) return false;
            auto prop = type->second.find(name);
            if (prop == type->second.end()) return false;
            value = prop->second;
            return true;
        };
        s.typeOutputs = [this](const std::string& plugin) {
            auto it = outputs_.find(plugin);
            return it == outputs_.end() ? std::vector<std::pair<std::string, std::string>>()
                                        : it->second;
        };
        s.send = [this](const char* verb, const std::vector<std::uint8_t>& payload,
                        bool& connected) {
            // The connection flag is set before any return, so the caller can tell a missing
            // connection from a server that answered 0. Nothing is recorded and no reply is used
            // up while disconnected.
            connected = connected_;
            if (!connected_) return 0;
            sends_.push_back({verb, std::string(payload.begin(), payload.end())});
            // Once the script of replies has run out, each further send succeeds with 1.
            if (replies_.empty()) return 1;
            const int result = replies_.front();
            replies_.pop_front();
            return result;
        };
        s.push = [this](const std::string& queue, const std::string& label,
                        const std::list<std::string>& ids, const std::string& server) {
            // Push has no field for the server, so the address is compared here with the one that
            // the server callback gives.
            EXPECT_EQ(server, "10.1.1.5");
            pushes_.push_back({queue, label, std::vector<std::string>(ids.begin(), ids.end())});
        };
        s.server = [] { return std::string("10.1.1.5"); };
        return s;
    }
    template <class Dialog>
    INT_PTR RunBatch(std::vector<std::function<void(Dialog&)>> steps) {
        // Any dialog that can be built from a BatchDialogSource fits. The owner is set through
        // m_pParentWnd before DoModal because the constructor call passes only the source.
        return RunDialogScriptWith<Dialog>(std::move(steps), [&](CWnd& owner) {
            Dialog dialog(Source());
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // What a handler showed in message boxes while it ran.
    static std::string Boxes(const std::function<void()>& run) {
        // Works only while notices go to standard error, as SetUp arranges. Captures cannot be
        // nested, so the handler that is run must not call Boxes itself.
        testing::internal::CaptureStderr();
        run();
        return testing::internal::GetCapturedStderr();
    }
    void Click(CWnd& dialog, int id) {
        // The click lands at the centre of the control's screen rectangle and goes through the
        // display, so the control has to be visible and uncovered to receive it.
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        display_->Click(r.CenterPoint().x, r.CenterPoint().y);
    }
    static std::vector<std::string> Lines(CDSTreeCtrl& tree) {
        tree.Expand(tree.GetRootItem(), 3);
        std::vector<std::string> out;
        DescribeBatchTree(tree.GetRootItem(), 0, out);
        return out;
    }
    // Ticks the items whose node has one of the ids.
    static void Tick(CDSTreeCtrl& tree, const std::set<std::string>& ids,
                     CDSTreeCtrl::Node* first = nullptr) {
        // Null stands for the root, which lets callers leave the argument out; in an empty tree
        // the root is null as well and the loop does not run.
        if (first == nullptr) first = tree.GetRootItem();
        for (CDSTreeCtrl::Node* item = first; item != nullptr; item = item->pNext) {
            const auto* node = static_cast<const TreeData*>(item->pData);
            if (node != nullptr && ids.count(node->GetId().GetString()) != 0)
                tree.SetCheck(item, TRUE);
            // The check for a child is needed to end the recursion: a null child would be taken as
            // a request to start again from the root.
            if (item->pChild != nullptr) Tick(tree, ids, item->pChild);
        }
    }

    BatchTextHost host_;
    TreeData root_;
    // What the source's root callback returns; a test can point it at another tree, or at none,
    // without touching root_.
    TreeData* shownRoot_ = &root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::map<std::string, std::unique_ptr<CCommObj>> objects_;
    std::set<std::string> forbidden_;
    std::map<std::string, std::map<std::string, std::string>> types_;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> outputs_;
    // When false, typeKnown and typeProperty fail for every plug-in, while typeOutputs still
    // answers from outputs_.
    bool typesReadable_ = true;
    bool connected_ = true;
    // Results for the coming sends, taken from the front, one per connected send: with {0} the
    // first send returns 0 and the later ones return 1.
    std::deque<int> replies_;
    std::vector<Send> sends_;
    std::vector<Push> pushes_;
};

}  // namespace batch_dialog_fixture
