// The common-device lists in their two stores, a stand-in data server and a local tree file of
// the test: which list a user sees, the copy of a borrowed list (whole, once, never beside what
// the user's key held), the numbering of new keys, the server-first order of every change with
// the server or the local file failing, and the template version raised per server write.
#include "console/configuration/comm_device_set.h"

#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/configuration/comm_device_keys.h"
#include "console/configuration/comm_device_stores.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "testing/temp_folder.h"

namespace comm_device_set_test {

using Store = CommDeviceKeys::Store;

// Points the code under test at the loopback server and at the test's own tree file. The server's
// port is not given here; SetUp sets it once the server has started.
class SetHost : public CDataHost {
public:
    // Starts at -1, as the key handles in SetUp do, until ARB_OpenFile puts the real handle here.
    void* treeFile = reinterpret_cast<void*>(-1);
    std::string GetServerAddress() override { return "127.0.0.1"; }
    // Returned by reference, so SetUp's open and everything that later asks the host work on one
    // and the same handle.
    void*& GetLocalTreeFile() override { return treeFile; }
};

// The stores of the data host, each of which a test can take away.
class FailingStores : public CommDeviceStores {
public:
    // Read at every call, so a test can take a store away or give it back between two changes to
    // the same set. The server has two flags because it is reached in two ways, by opening and by
    // leasing.
    bool noServerOpen = false, noLease = false, noLocal = false;
    // A null pointer is how a store that cannot be reached is reported to the set.
    std::unique_ptr<CommDeviceKeys> OpenServer() override {
        return noServerOpen ? nullptr : CommDeviceStores::OpenServer();
    }
    std::unique_ptr<CommDeviceKeys> LeaseServer() override {
        return noLease ? nullptr : CommDeviceStores::LeaseServer();
    }
    std::unique_ptr<CommDeviceKeys> OpenLocal() override {
        return noLocal ? nullptr : CommDeviceStores::OpenLocal();
    }
};

struct Entry {
    const char* key;  // under the list key; "Folder\\Device" makes the folder first
    const char* label;
    const char* path;
};

// Derives the remaining fields from label and path. The parent path ends before the last
// backslash: "Server\\Linux\\SSH" gives "Server\\Linux". A path without a backslash would be its
// own parent. The key stays unset, since numbering is the set's job.
std::unique_ptr<CDevice> NewDevice(const std::string& label, const std::string& path) {
    auto device = std::make_unique<CDevice>();
    device->Label = label;
    device->Path = path;
    device->ParentPath = path.substr(0, path.rfind('\\'));
    device->ParentLabel = "Category " + device->ParentPath;
    device->Des = "About " + label;
    device->Icon = "ICON_" + label;
    return device;
}

// A fresh data server and local tree file per test, both with an empty `EntityTemplate`.
class CommDeviceSetTest : public ::testing::Test {
protected:
    // The order matters: the port is known only after Start, the server's root key can be made
    // only once port and timeout are set, and the host is installed last, when its tree file is
    // already open. A failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        server_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
        // One variable serves both libraries in turn, so each handle has to be closed by its own
        // library's call before the variable is used again.
        void* root = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "EntityTemplate", "", root, 1), 1);
        CloseCTHandle(root);
        ASSERT_EQ(ARB_OpenFile(folder_.File("tree.arb").c_str(), host_.treeFile, 1), 1);
        ASSERT_EQ(ARB_OpenKey(host_.treeFile, root, "EntityTemplate", "", 1), 1);
        ARB_CloseARBHandle(root);
        SetDataHost(&host_);
    }
    // The key pool is torn down while the server still runs, and the tree file is closed after
    // both. The host pointer is cleared because host_ is a member of this test object and goes
    // away with it.
    void TearDown() override {
        DestroyKeyPoolRegistry();
        server_.reset();
        ARB_CloseARBFHandle(host_.treeFile);
        SetDataHost(nullptr);
    }
    // Goes round stores_ on purpose: seeding and checking still reach the real stores while a test
    // has them switched off for the set.
    std::unique_ptr<CommDeviceKeys> Open(Store store) {
        return store == Store::kServer ? CommDeviceKeys::OpenServer("127.0.0.1")
                                       : CommDeviceKeys::OpenLocal(host_.treeFile);
    }
    // Makes `path` one level at a time.
    static void MakePath(CommDeviceKeys& keys, const std::string& path) {
        // For "NewCommDevice\\5" the first pass appends "NewCommDevice" under the root and the
        // second appends "5" under it. min() turns the npos of the last level into the path's
        // length, and start then passes the size and ends the loop. The position keys ends on
        // depends on what existed already, so callers move before they write. An ASSERT here
        // leaves only this helper, not the calling test.
        std::string at;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find('\\', start), path.size());
            const std::string name = path.substr(start, end - start);
            const std::string next = at.empty() ? name : at + "\\" + name;
            // Existing levels are kept, so "Routers\\R2" joins the folder that "Routers\\R1" made.
            if (keys.MoveStatus(next) != 1) {
                // Append works below the current key, hence the move to the parent first.
                ASSERT_TRUE(keys.Move(at));
                ASSERT_TRUE(keys.Append(name)) << next;
            }
            at = next;
            start = end + 1;
        }
    }
    // Writes a list under `listKey` in both stores (devices have an Icon, folders none).
    void SeedList(const std::string& listKey, const std::vector<Entry>& entries, int max = -1) {
        // Both stores get the same content, the state in which server and local copy agree.
        for (Store store : {Store::kServer, Store::kLocal}) {
            auto keys = Open(store);
            ASSERT_TRUE(keys);
            MakePath(*keys, listKey);
            // With the default of -1 no "max" is written at all, which is how the tests seed the
            // shared list.
            if (max >= 0) {
                ASSERT_TRUE(keys->Move(listKey));
                ASSERT_TRUE(keys->PutInt("max", max));
            }
            for (const Entry& entry : entries) {
                const std::string path = listKey + "\\" + entry.key;
                MakePath(*keys, path);
                ASSERT_TRUE(keys->Move(path));
                // Used only to derive the icon and parent path from the entry; its description and
                // parent label are not stored.
                auto device = NewDevice(entry.label, entry.path);
                for (auto [name, value] : {std::pair{"Label", device->Label},
                                           {"Path", device->Path},
                                           {"Icon", device->Icon},
                                           {"ParentPath", device->ParentPath}})
                    ASSERT_TRUE(keys->PutText(name, value));
            }
        }
    }
    // "key=label@path" of every device directly under `listKey`, in the store's order, then
    // "max=<n>" (-1 when missing); empty when the key is missing.
    std::vector<std::string> Stored(Store store, const std::string& listKey) {
        std::vector<std::string> out;
        auto keys = Open(store);
        // A missing key gives no lines at all, while a key without devices still gives its "max"
        // line, so the two can be told apart.
        if (!keys || keys->MoveStatus(listKey) != 1) return out;
        // Read before the loop, because the moves to the sub-keys change which key Int looks at.
        const int max = keys->Int("max", -1);
        std::list<std::string> names;
        keys->SubKeys(names);
        for (const std::string& name : names) {
            keys->Move(listKey + "\\" + name);
            out.push_back(name + "=" + keys->Text("Label") + "@" + keys->Text("Path"));
        }
        out.push_back("max=" + std::to_string(max));
        return out;
    }
    // The number sits on the root of the server's store, 0 if it was never written and -1 if the
    // server cannot be reached. Tests compare it with an earlier reading, not with a fixed value.
    int Version() {
        auto keys = Open(Store::kServer);
        return keys && keys->Move("") ? keys->Int("zq_version", 0) : -1;
    }
    // Loads from the local store alone and closes it on return. Later changes go through the
    // stores the test passes in.
    std::unique_ptr<CCommDeviceSet> Loaded(int user) {
        auto set = std::make_unique<CCommDeviceSet>(user);
        auto local = Open(Store::kLocal);
        set->Load(*local);
        return set;
    }
    // Shows the list in memory, where Stored reads what was written; after a failed change the two
    // may differ.
    static std::vector<std::string> Labels(const CCommDeviceSet& set) {
        std::vector<std::string> out;
        for (const auto& device : set.Devices()) out.push_back(device->key + "=" + device->Label);
        return out;
    }

    // Declared first and so destroyed last, after the server whose data folder lies inside it.
    tarvex_test::TempFolder folder_{"tarvex-comm-devices"};
    std::unique_ptr<standins::DataServer> server_;
    SetHost host_;
    FailingStores stores_;
};

using Lines = std::vector<std::string>;

// Walks down the three choices in turn. User 5 has an own list, user 7 gets user 1's, and the
// shared one shows once that is gone. Source is empty for both numbered lists and names the key
// only for the shared one, so IsCopyDue, not Source, tells whether a list is borrowed.
TEST_F(CommDeviceSetTest, UserSeesOwnListElseUserOnesElseTheSharedOneFlattened) {
    SeedList("NewCommDevice\\5", {{"Device1", "Mine", "Server\\Linux\\SSH"}}, 1);
    SeedList("NewCommDevice\\1", {{"Device1", "First user's", "Server\\Linux\\Telnet"}}, 1);
    SeedList("CommDevice", {{"A", "Switch", "Net\\Switch\\Cisco"},
                            {"Routers\\R1", "Router", "Net\\Router\\H3C"},
                            {"Routers\\R2", "Core", "Net\\Router\\Juniper"}});
    struct Case {
        int user;
        const char* current;
        const char* source;
        Lines devices;
    } cases[] = {
        {5, "NewCommDevice\\5", "", {"Device1=Mine"}},
        {7, "NewCommDevice\\1", "", {"Device1=First user's"}},
    };
    for (const Case& c : cases) {
        auto set = Loaded(c.user);
        EXPECT_EQ(set->CurrentKey(), c.current) << c.user;
        EXPECT_EQ(set->Source(), c.source) << c.user;
        EXPECT_EQ(Labels(*set), c.devices) << c.user;
        EXPECT_EQ(set->IsCopyDue(), c.user != 5);
    }
    // Without user 1's list the shared one shows, its folder's devices beside the others.
    auto keys = Open(Store::kLocal);
    // Deleting in the local store is enough, since Load reads nothing else. DeleteKey acts on the
    // current key, so the move must succeed first.
    ASSERT_TRUE(keys->Move("NewCommDevice\\1"));
    ASSERT_TRUE(keys->DeleteKey());
    auto set = Loaded(7);
    EXPECT_EQ(set->CurrentKey(), "CommDevice");
    EXPECT_EQ(set->Source(), "CommDevice");
    // The shared list's own key names A, R1 and R2 do not appear: each device shows the key "1"
    // until a copy gives it a numbered one.
    EXPECT_EQ(Labels(*set), (Lines{"1=Switch", "1=Router", "1=Core"}));
}

TEST_F(CommDeviceSetTest, NoListAnywhereIsEmptyAndAddingMakesTheUsersKey) {
    auto set = Loaded(3);
    EXPECT_TRUE(set->Devices().empty());
    EXPECT_EQ(set->Add(NewDevice("SSH", "Server\\Linux\\SSH"), stores_),
              CCommDeviceSet::AddResult::kAdded);
    for (Store store : {Store::kServer, Store::kLocal}) {
        // The first number given is 2, not 1: a list without a "max" behaves as if it were 1, and
        // the new key takes the next number.
        EXPECT_EQ(Stored(store, "NewCommDevice\\3"),
                  (Lines{"Device2=SSH@Server\\Linux\\SSH", "max=2"}));
        auto keys = Open(store);
        ASSERT_TRUE(keys->Move("NewCommDevice"));
        // The parent key did not exist either, so the Add also had to make it and set this mark in
        // both stores.
        EXPECT_EQ(keys->Text("zqishide"), "1");
    }
}

TEST_F(CommDeviceSetTest, ChangesOnAnOwnListAreWrittenInPlaceInBothStores) {
    // The stored "max" of 7 makes the next new key Device8.
    SeedList("NewCommDevice\\5",
             {{"Device6", "Old", "Server\\Linux\\SSH"}, {"Device7", "Other", "Net\\Switch\\X"}}, 7);
    auto set = Loaded(5);
    const int before = Version();
    // Each of the three changes below is one write to the server and raises the version by exactly
    // one.
    ASSERT_EQ(set->Add(NewDevice("New", "Net\\Router\\H3C"), stores_),
              CCommDeviceSet::AddResult::kAdded);
    EXPECT_EQ(set->Devices().back()->key, "Device8");
    EXPECT_EQ(Version(), before + 1);
    ASSERT_TRUE(set->Edit(*set->Devices()[0], "Renamed", "Note", stores_));
    EXPECT_EQ(Version(), before + 2);
    ASSERT_TRUE(set->Remove(set->Devices()[1].get(), stores_));
    EXPECT_EQ(Version(), before + 3);
    // Removing Device7 leaves "max" at 8, and the edit changed the label but neither key nor path.
    const Lines expected = {"Device6=Renamed@Server\\Linux\\SSH", "Device8=New@Net\\Router\\H3C",
                            "max=8"};
    for (Store store : {Store::kServer, Store::kLocal})
        EXPECT_EQ(Stored(store, "NewCommDevice\\5"), expected);
    set->Close(stores_);  // an own list: nothing more is written
    EXPECT_EQ(Version(), before + 3);
}

// The copy is numbered afresh from 2 without the lender's gaps, so Device1 and Device4 become
// Device2 and Device3. "add" then takes 4. "remove" leaves A out of the copy altogether, so B
// becomes Device2 and "max" ends at 2.
TEST_F(CommDeviceSetTest, FirstChangeOfABorrowedListCopiesItWholeAndLeavesTheLenderAlone) {
    const std::vector<Entry> lender = {{"Device1", "A", "Server\\Linux\\SSH"},
                                       {"Device4", "B", "Net\\Switch\\Cisco"}};
    SeedList("NewCommDevice\\1", lender, 4);
    struct Case {
        const char* change;
        Lines own;
    } cases[] = {
        {"add",
         {"Device2=A@Server\\Linux\\SSH", "Device3=B@Net\\Switch\\Cisco",
          "Device4=C@Net\\Router\\H3C", "max=4"}},
        {"edit", {"Device2=A2@Server\\Linux\\SSH", "Device3=B@Net\\Switch\\Cisco", "max=3"}},
        {"remove", {"Device2=B@Net\\Switch\\Cisco", "max=2"}},
    };
    int user = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // A new user per case, 21 to 23, so none finds an own key left by the case before.
        auto set = Loaded(++user);
        // Held as a string so that the comparisons below look at the text, not at pointers.
        const std::string change = c.change;
        if (change == "add")
            ASSERT_EQ(set->Add(NewDevice("C", "Net\\Router\\H3C"), stores_),
                      CCommDeviceSet::AddResult::kAdded);
        else if (change == "edit")
            ASSERT_TRUE(set->Edit(*set->Devices()[0], "A2", "", stores_));
        else
            ASSERT_TRUE(set->Remove(set->Devices()[0].get(), stores_));
        // The first change already made the copy and moved the set to the user's key, so Close
        // must not copy again.
        EXPECT_EQ(set->CurrentKey(), set->OwnKey());
        set->Close(stores_);
        const std::string own = "NewCommDevice\\" + std::to_string(user);
        for (Store store : {Store::kServer, Store::kLocal}) {
            EXPECT_EQ(Stored(store, own), c.own);
            EXPECT_EQ(
                Stored(store, "NewCommDevice\\1"),
                (Lines{"Device1=A@Server\\Linux\\SSH", "Device4=B@Net\\Switch\\Cisco", "max=4"}));
        }
    }
}

TEST_F(CommDeviceSetTest, SharedListIsWrittenToTheUsersKeyOnCloseOnceAndNeverTwice) {
    SeedList("CommDevice", {{"A", "Switch", "Net\\Switch\\Cisco"},
                            {"Routers\\R1", "Router", "Net\\Router\\H3C"}});
    {
        auto set = Loaded(9);
        const int before = Version();
        // Nothing was changed, yet the borrowed list is still written: closing is enough to give
        // the user a copy.
        set->Close(stores_);
        EXPECT_EQ(Version(), before + 2);  // one per device written
    }
    const Lines expected = {"Device2=Switch@Net\\Switch\\Cisco", "Device3=Router@Net\\Router\\H3C",
                            "max=3"};
    for (Store store : {Store::kServer, Store::kLocal})
        EXPECT_EQ(Stored(store, "NewCommDevice\\9"), expected);
    // The server already holds the user's key when the local copy still lends the shared list:
    // the next copy replaces what the key held instead of adding beside it.
    auto local = Open(Store::kLocal);
    // Only the local copy is deleted. The server keeps Device2, Device3 and "max=3", so the two
    // stores disagree about whether user 9 has a list.
    ASSERT_TRUE(local->Move("NewCommDevice\\9"));
    ASSERT_TRUE(local->DeleteKey());
    auto set = Loaded(9);
    ASSERT_EQ(set->Source(), "CommDevice");
    ASSERT_EQ(set->Add(NewDevice("SSH", "Server\\Linux\\SSH"), stores_),
              CCommDeviceSet::AddResult::kAdded);
    set->Close(stores_);
    // Device2 and Device3 once more: numbering on from the server's 3 would have given Device4 and
    // Device5 beside the old ones.
    const Lines again = {"Device2=Switch@Net\\Switch\\Cisco", "Device3=Router@Net\\Router\\H3C",
                         "Device4=SSH@Server\\Linux\\SSH", "max=4"};
    for (Store store : {Store::kServer, Store::kLocal})
        EXPECT_EQ(Stored(store, "NewCommDevice\\9"), again);
}

TEST_F(CommDeviceSetTest, SamePathIsRefusedAndNothingIsWritten) {
    SeedList("NewCommDevice\\5", {{"Device1", "Mine", "Server\\Linux\\SSH"}}, 1);
    auto set = Loaded(5);
    const int before = Version();
    // The label differs and only the path is the same, so it is the path that decides.
    EXPECT_EQ(set->Add(NewDevice("Again", "Server\\Linux\\SSH"), stores_),
              CCommDeviceSet::AddResult::kDuplicate);
    EXPECT_EQ(set->Devices().size(), 1u);
    // An unchanged version shows that the server was not written to, besides the local list
    // checked next.
    EXPECT_EQ(Version(), before);
    EXPECT_EQ(Stored(Store::kLocal, "NewCommDevice\\5"),
              (Lines{"Device1=Mine@Server\\Linux\\SSH", "max=1"}));
}

TEST_F(CommDeviceSetTest, WithoutTheServerNothingChangesLocally) {
    SeedList("NewCommDevice\\5", {{"Device1", "Mine", "Server\\Linux\\SSH"}}, 1);
    const Lines stored = {"Device1=Mine@Server\\Linux\\SSH", "max=1"};
    auto set = Loaded(5);
    // This flag alone makes Add fail, although leasing is still possible.
    stores_.noServerOpen = true;
    EXPECT_EQ(set->Add(NewDevice("New", "Net\\Router\\H3C"), stores_),
              CCommDeviceSet::AddResult::kFailed);
    stores_.noLease = true;
    // Null means the removal failed; the device stays in the list, as the labels below show.
    EXPECT_EQ(set->Remove(set->Devices()[0].get(), stores_), nullptr);
    EXPECT_FALSE(set->Edit(*set->Devices()[0], "Renamed", "Note", stores_));
    EXPECT_EQ(Labels(*set), (Lines{"Device1=Renamed"}));  // in memory only
    for (Store store : {Store::kServer, Store::kLocal})
        EXPECT_EQ(Stored(store, "NewCommDevice\\5"), stored);
    // A server refusing the write itself is the same as no server.
    stores_.noServerOpen = stores_.noLease = false;
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.status = 7;
    fault.count = 0;
    fault.operation = 6;  // every append of a sub-key
    // Stays in force until ClearFaults, so the server can be opened as usual and fails only at the
    // append.
    server_->InjectFault(fault);
    EXPECT_EQ(set->Add(NewDevice("New", "Net\\Router\\H3C"), stores_),
              CCommDeviceSet::AddResult::kFailed);
    server_->ClearFaults();
    EXPECT_EQ(Stored(Store::kLocal, "NewCommDevice\\5"), stored);
    // Without the local file the server still takes the change; the local copy follows at the
    // next refresh of the templates. (The refused append had taken number 2 already: numbers
    // are never given twice.)
    stores_.noLocal = true;
    // Success is decided by the server's write; a local file that cannot be opened does not turn
    // it into kFailed.
    ASSERT_EQ(set->Add(NewDevice("New", "Net\\Router\\H3C"), stores_),
              CCommDeviceSet::AddResult::kAdded);
    EXPECT_EQ(Stored(Store::kServer, "NewCommDevice\\5"),
              (Lines{"Device1=Mine@Server\\Linux\\SSH", "Device3=New@Net\\Router\\H3C", "max=3"}));
    EXPECT_EQ(Stored(Store::kLocal, "NewCommDevice\\5"), stored);
}

}  // namespace comm_device_set_test
