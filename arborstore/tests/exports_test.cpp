/*
 * Drives the exported ARB_ functions as a client would, going from a file handle to key handles
 * and from there to sub-keys and properties. Most tests share the StoreTest fixture with its open
 * file_, and compare plain result numbers, where 1 is success. Where the interface can't show
 * enough, a test casts a handle to FileHandle or KeyHandle and looks at the engine, its page pool
 * and its locks. Checks after Reopen() use newly opened key handles and show what the store has
 * kept. The last tests run calls in several threads, some of them against locks that the test
 * itself holds.
 */
#include <dlfcn.h>

#include <atomic>

#include <functional>
#include <list>
#include <thread>

#include "api/key_ops.h"
#include "pages/pool_head.h"
#include "store_fixture.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace arb {
namespace {

using test::NoHandle;
using test::StoreTest;
using vorn::VariableData;

using Names = std::list<std::string>;
using Props = std::list<std::pair<std::string, VariableData>>;

TEST(ArborstoreExportsTest, OpenFileChecksItsPathAndCreatesTheStore) {
    tarvex_test::TempFolder dir;
    // An arbitrary non-null value shows whether a refused call writes to the handle variable. A
    // null path leaves it alone, while the refused second open further down sets it to -1.
    void* file = reinterpret_cast<void*>(0x1234);
    EXPECT_EQ(ARB_OpenFile(nullptr, file, 0), 103);
    EXPECT_EQ(file, reinterpret_cast<void*>(0x1234));
    std::string base = dir.File("s");
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 1), 1);
    ARB_CloseARBFHandle(file);
    EXPECT_NE(file, NoHandle());  // the variable is left as it was
    file = nullptr;
    ASSERT_EQ(ARB_OpenFile(base.c_str(), file, 0), 1);  // flags change nothing
    void* second = nullptr;
    EXPECT_EQ(ARB_OpenFile(base.c_str(), second, 0), 0);  // the store is open already
    EXPECT_EQ(second, NoHandle());
    ARB_CloseARBFHandle(file);
    // Closing -1 or null does nothing.
    void* none = NoHandle();
    ARB_CloseARBFHandle(none);
    void* null = nullptr;
    ARB_CloseARBFHandle(null);
    ARB_CloseARBHandle(none);
}

TEST(ArborstoreExportsTest, OnlyTheEighteenFunctionsAreExported) {
    std::string path = tarvex_test::BuildPath("bin/libArborstore.so");
    // RTLD_NOW resolves the library's undefined functions while loading, so a missing one fails
    // here with dlerror() and not in a later call. RTLD_LOCAL keeps its symbols out of the lookup
    // for other libraries.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name :
         {"ARB_OpenFile", "ARB_OpenKey", "ARB_SelectSubKeys", "ARB_GetKeyProperty",
          "ARB_SelectKeyPropertys", "ARB_ReopenSubKey", "ARB_RenameKeys", "ARB_AppendSubKey",
          "ARB_AppendProperty", "ARB_DeleteKey", "ARB_DeleteProperty", "ARB_EditProperty",
          "ARB_GetAllMainKeys", "ARB_ExportSubTree", "ARB_ExportSubTree2", "ARB_ImportSubTree",
          "ARB_CloseARBHandle", "ARB_CloseARBFHandle"}) {
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    }
    // These are the mangled names of PagePool::GetPage(long) and CommonTree::Init(StoreSettings*).
    // They are tied to the signatures: once a signature changes, the old name is not found
    // whatever the library exports, so the string has to change along with it.
    EXPECT_EQ(dlsym(library, "_ZN3arb8PagePool7GetPageEl"), nullptr);
    EXPECT_EQ(dlsym(library, "_ZN3arb10CommonTree4InitEPNS_13StoreSettingsE"), nullptr);
    dlclose(library);
}

// Pins the order of the checks. Some calls break two rules at once: a null handle with an empty
// property name answers 102, and a null handle with a refused flag answers 20, so in both the
// argument is judged before the null handle gets its 109.
TEST_F(StoreTest, ArgumentChecksComeFirst) {
    void* none = NoHandle();
    void* null = nullptr;
    // 256 characters are one too many and 255 still fit, which the last line confirms by creating
    // a key with that name.
    std::string longName(256, 'n');
    std::string name255(255, 'n');
    std::string empty;
    Names names;
    Props props;
    VariableData value(1);
    struct Case {
        const char* what;
        std::function<int()> call;
        int expected;
    };
    // The calls are stored as lambdas that capture by reference, so the locals above must outlive
    // the table. They run only in the loop below, where the case's text names the one that failed.
    const std::vector<Case> cases = {
        {"select -1", [&] { return ARB_SelectSubKeys(none, names); }, 102},
        {"select null", [&] { return ARB_SelectSubKeys(null, names); }, 109},
        {"props -1", [&] { return ARB_SelectKeyPropertys(none, props); }, 102},
        {"props null", [&] { return ARB_SelectKeyPropertys(null, props); }, 109},
        {"get -1", [&] { return ARB_GetKeyProperty(none, "p", value); }, 102},
        {"get empty name", [&] { return ARB_GetKeyProperty(null, "", value); }, 102},
        {"get null", [&] { return ARB_GetKeyProperty(null, "p", value); }, 109},
        {"reopen -1", [&] { return ARB_ReopenSubKey(none, "a", 8); }, 102},
        {"reopen long", [&] { return ARB_ReopenSubKey(null, longName, 8); }, 102},
        {"reopen flag 1 before null", [&] { return ARB_ReopenSubKey(null, "a", 1); }, 20},
        {"reopen flag 4", [&] { return ARB_ReopenSubKey(null, "", 4); }, 20},
        {"reopen null", [&] { return ARB_ReopenSubKey(null, "", 8); }, 109},
        {"rename empty", [&] { return ARB_RenameKeys(null, ""); }, 102},
        {"rename long", [&] { return ARB_RenameKeys(null, longName); }, 102},
        {"rename null", [&] { return ARB_RenameKeys(null, "x"); }, 109},
        {"append long", [&] { return ARB_AppendSubKey(null, longName); }, 102},
        {"append null", [&] { return ARB_AppendSubKey(null, empty); }, 109},
        {"append prop -1", [&] { return ARB_AppendProperty(none, "p", value); }, 102},
        {"append prop empty", [&] { return ARB_AppendProperty(null, "", value); }, 102},
        {"append prop null", [&] { return ARB_AppendProperty(null, "p", value); }, 109},
        {"delete -1", [&] { return ARB_DeleteKey(none); }, 102},
        {"delete null", [&] { return ARB_DeleteKey(null); }, 109},
        {"delete prop long", [&] { return ARB_DeleteProperty(null, longName); }, 102},
        {"delete prop null", [&] { return ARB_DeleteProperty(null, "p"); }, 109},
        {"edit -1", [&] { return ARB_EditProperty(none, "p", value); }, 102},
        {"edit null", [&] { return ARB_EditProperty(null, "p", value); }, 109},
        {"main keys -1", [&] { return ARB_GetAllMainKeys(none, names); }, 102},
        {"main keys null", [&] { return ARB_GetAllMainKeys(null, names); }, 109},
        {"export -1", [&] { return ARB_ExportSubTree(none, "x", true); }, 102},
        {"export null", [&] { return ARB_ExportSubTree2(null, "x", true); }, 109},
        {"import -1", [&] { return ARB_ImportSubTree(none, "x", true); }, 102},
        {"import null", [&] { return ARB_ImportSubTree(null, "x", true); }, 109},
    };
    for (const auto& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;

    // The marker value tells two kinds of refusal apart. A main key name that is too long leaves
    // the variable untouched, while by the end of the calls with a bad file handle it has become
    // -1.
    void* key = reinterpret_cast<void*>(0x99);
    EXPECT_EQ(ARB_OpenKey(file_, key, longName, "", 1), 102);
    EXPECT_EQ(key, reinterpret_cast<void*>(0x99));
    EXPECT_EQ(ARB_OpenKey(file_, key, "", "", 1), 102);
    EXPECT_EQ(ARB_OpenKey(file_, key, "m", longName, 1), 102);
    EXPECT_EQ(ARB_OpenKey(none, key, "m", "", 1), 102);
    EXPECT_EQ(ARB_OpenKey(null, key, "m", "", 1), 109);
    EXPECT_EQ(key, NoHandle());
    EXPECT_EQ(Open(key, name255, "", 1), 1);
}

TEST_F(StoreTest, MissingMainKeyStillHandsOutAKeyHandle) {
    void* key = nullptr;
    // The result 13 and the handle are independent here: the caller gets a real handle although
    // the main key doesn't exist. A caller has to go by the result, since the handle alone doesn't
    // reveal the failure.
    EXPECT_EQ(Open(key, "missing", "", 8), 13);
    ASSERT_NE(key, NoHandle());
    ASSERT_NE(key, nullptr);
    // A handle without a main key is refused without touching anything.
    Names names;
    EXPECT_EQ(ARB_SelectSubKeys(key, names), 13);
    std::string sub;
    EXPECT_EQ(ARB_AppendSubKey(key, sub), 13);
}

TEST_F(StoreTest, OpenKeyFlagsFollowTheirOrder) {
    CreateMain("m");
    void* key = nullptr;
    // 9 is 1 (create) plus 8 (open). Opening alone would succeed because "m" exists, so the 16
    // shows that creation was tried.
    EXPECT_EQ(Open(key, "m", "", 9), 16);     // create wins over open
    EXPECT_EQ(Open(key, "m", "", 0x10), 17);  // no operation flag
    EXPECT_EQ(Open(key, "m", "", 2), 54);     // main-key delete switched off
    EXPECT_EQ(Open(key, "m", "a\\b", 8), 14);
    // The new main key has no sub-keys afterwards, so neither part of the given path was created.
    EXPECT_EQ(Open(key, "n", "ignored\\path", 1), 1);  // creation ignores the key path
    Names names;
    EXPECT_EQ(ARB_SelectSubKeys(key, names), 1);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(Open(key, "ZQDM_SYSTEMNKEY", "", 1), 53);
}

// Covers the two path forms. With plain paths, backslashes separate the full names of the levels;
// with 0x20, one dotted name stands for the whole way down.
TEST_F(StoreTest, PlainAndDottedPathsWalkTheTree) {
    void* m = CreateMain("m");
    std::string a = AppendSub(m, "a");
    void* ka = MustOpen("m", "a");
    AppendSub(ka, "b");
    void* ab = MustOpen("m", "a\\b");
    AppendSub(ab, "");  // generated: b.1
    // A name given by the caller behaves like a generated one: the first generated child of "1" is
    // "1.1", and that naming is what makes dotted paths work.
    std::string dotted1 = AppendSub(m, "1");
    void* k1 = MustOpen("m", "1");
    EXPECT_EQ(AppendSub(k1, ""), "1.1");
    void* k11 = MustOpen("m", "1\\1.1");
    AppendSub(k11, "1.1.SD");
    void* d = nullptr;
    // 0x28 is 0x20 plus the open flag 8. Each level's name is the path up to that dot, so "1.1.SD"
    // goes through "1" and "1.1" to "1.1.SD".
    EXPECT_EQ(Open(d, "m", "1.1.SD", 0x28), 1);
    EXPECT_EQ(Open(d, "m", "1.1", 0x28), 1);
    // "1" exists but has no child "1.2", so the walk ends at the second level with 14.
    EXPECT_EQ(Open(d, "m", "1.2", 0x28), 14);
    // In the plain form each part is the complete name of its level, so the generated child of "b"
    // is written "b.1" and not "1".
    EXPECT_EQ(Open(d, "m", "a\\b\\b.1", 8), 1);
    EXPECT_EQ(Open(d, "m", "a\\b\\", 8), 14);   // trailing backslash: an empty last name
    EXPECT_EQ(Open(d, "m", "\\a", 8), 14);      // leading backslash: one name "\a"
    EXPECT_EQ(Open(d, "m", "A", 8), 14);        // names match case-sensitively
    EXPECT_EQ(Open(d, "m", "a\\b", 0x18), 14);  // 0x10: the path is one name
    // Once a sub-key is really named "\a", the same path that failed above is found. This shows
    // that the leading backslash belongs to the name and separates nothing.
    std::string odd = "\\a";
    AppendSub(m, odd);
    EXPECT_EQ(Open(d, "m", "\\a", 8), 1);
}

// Each parent has its own counter, and only generated names move it. The explicit "7" leaves the
// main key's counter at 2, so its next generated name is "3", while the children of "7" start at
// 1.
TEST_F(StoreTest, GeneratedSubKeyNamesCountPerParent) {
    void* m = CreateMain("m");
    EXPECT_EQ(AppendSub(m), "1");
    EXPECT_EQ(AppendSub(m), "2");
    AppendSub(m, "7");
    void* seven = MustOpen("m", "7");
    EXPECT_EQ(AppendSub(seven), "7.1");
    EXPECT_EQ(AppendSub(seven), "7.2");
    EXPECT_EQ(AppendSub(m), "3");
    std::string existing = "7";
    // A name already used below the same parent is refused with 16, and no second "7" shows up in
    // the list below.
    EXPECT_EQ(ARB_AppendSubKey(m, existing), 16);
    std::string given = "named";
    EXPECT_EQ(ARB_AppendSubKey(m, given), 1);
    EXPECT_EQ(given, "named");
    // The list is filled beforehand to show that ARB_SelectSubKeys replaces its content. The names
    // come in creation order, not sorted.
    Names names{"x", "y", "z"};
    EXPECT_EQ(ARB_SelectSubKeys(m, names), 1);
    EXPECT_EQ(names, (Names{"1", "2", "7", "3", "named"}));
}

TEST_F(StoreTest, ReopenSubKeyMovesTheHandle) {
    void* m = CreateMain("m");
    AppendSub(m, "a");
    void* a = MustOpen("m", "a");
    AppendSub(a, "b");
    void* key = MustOpen("m", "a");
    // 0x10 looks for the name below the handle's current node. Adding 0x20 joins the stored path
    // with a dot, giving "a.b"; without it the separator is a backslash.
    EXPECT_EQ(ARB_ReopenSubKey(key, "b", 0x30), 1);
    auto* handle = static_cast<KeyHandle*>(key);
    EXPECT_EQ(handle->keyPath, "a.b");
    void* other = MustOpen("m", "a");
    EXPECT_EQ(ARB_ReopenSubKey(other, "b", 0x10), 1);
    EXPECT_EQ(static_cast<KeyHandle*>(other)->keyPath, "a\\b");
    // A sub-key that isn't found answers 14, and the handle's flags still read 0x10.
    EXPECT_EQ(ARB_ReopenSubKey(other, "missing", 0x10), 14);
    EXPECT_EQ(static_cast<KeyHandle*>(other)->flags, 0x10u);
    EXPECT_EQ(ARB_ReopenSubKey(other, "a", 0), 17);
    // Flag 8 starts at the main key again, not at the handle's current node. An empty path
    // therefore leads to the main key's own node, the same one that m refers to.
    EXPECT_EQ(ARB_ReopenSubKey(other, "", 8), 1);  // the main key's own node
    EXPECT_EQ(static_cast<KeyHandle*>(other)->node, static_cast<KeyHandle*>(m)->node);
}

TEST_F(StoreTest, PropertiesRoundTripWithTheirTypes) {
    void* m = CreateMain("m");
    // Includes a number that needs more than 32 bits and a value longer than a page. The temporary
    // string behind "blob" lives until the whole initialiser is finished, so its pointer is valid
    // while the VariableData is built.
    std::vector<std::pair<std::string, VariableData>> values = {
        {"int", VariableData(42)},
        {"text", VariableData("hello")},
        {"big", VariableData(std::int64_t(1) << 40)},
        {"real", VariableData(2.5)},
        {"blob", VariableData(std::string(3000, 'b').data(), 3000)},  // spans several pages
    };
    for (auto& [name, value] : values) EXPECT_EQ(ARB_AppendProperty(m, name, value), 1) << name;
    for (auto& [name, value] : values) {
        VariableData back;
        EXPECT_EQ(ARB_GetKeyProperty(m, name, back), 1) << name;
        EXPECT_TRUE(back == value) << name;
    }
    VariableData dup(1);
    // Appending never overwrites: an existing name answers 19. Editing is the reverse and answers
    // 7 for a name that isn't there.
    EXPECT_EQ(ARB_AppendProperty(m, "int", dup), 19);
    VariableData edited("changed");
    EXPECT_EQ(ARB_EditProperty(m, "text", edited), 1);
    EXPECT_EQ(ARB_EditProperty(m, "nothing", edited), 7);
    // Unlike ARB_SelectSubKeys, this call adds to the list, so "keep" stays in front. The edited
    // "text" is still in second place, which means an edit keeps the property's position.
    Props props{{"keep", VariableData(0)}};
    EXPECT_EQ(ARB_SelectKeyPropertys(m, props), 1);
    std::vector<std::string> order;
    for (auto& p : props) order.push_back(p.first);
    EXPECT_EQ(order, (std::vector<std::string>{"keep", "int", "text", "big", "real", "blob"}));
    VariableData back;
    EXPECT_EQ(ARB_GetKeyProperty(m, "text", back), 1);
    EXPECT_STREQ(back.GetString(), "changed");
    EXPECT_EQ(ARB_DeleteProperty(m, "blob"), 1);
    EXPECT_EQ(ARB_DeleteProperty(m, "blob"), 7);
    EXPECT_EQ(ARB_GetKeyProperty(m, "blob", back), 7);
    // Reading checks only for an empty name. One of 300 characters is simply not found and answers
    // 7, while ARB_DeleteProperty refuses a name that long with 102.
    EXPECT_EQ(ARB_GetKeyProperty(m, std::string(300, 'p'), back), 7);
    Reopen();
    void* again = MustOpen("m");
    EXPECT_EQ(ARB_GetKeyProperty(again, "text", back), 1);
    EXPECT_STREQ(back.GetString(), "changed");
    EXPECT_EQ(ARB_GetKeyProperty(again, "big", back), 1);
    EXPECT_EQ(back.GetInt64(), std::int64_t(1) << 40);
}

TEST_F(StoreTest, PropertyWritesAnswerTwelveWhenTheRecordCannotBeAllocated) {
    void* m = CreateMain("m");
    VariableData old("old");
    ASSERT_EQ(ARB_AppendProperty(m, "kept", old), 1);
    // Makes every record allocation fail for as long as the object lives. The hook belongs to the
    // class KeyOps and not to this store, so the destructor has to remove it before the retry and
    // before other tests run.
    struct RefuseRecords {
        RefuseRecords() {
            KeyOps::SetRecordAllocator([](size_t) { return false; });
        }
        ~RefuseRecords() { KeyOps::SetRecordAllocator(nullptr); }
    };
    struct Case {
        const char* call;
        std::function<int(VariableData&)> run;
    };
    const Case cases[] = {
        {"ARB_AppendProperty", [&](VariableData& v) { return ARB_AppendProperty(m, "new", v); }},
        {"ARB_EditProperty", [&](VariableData& v) { return ARB_EditProperty(m, "kept", v); }},
    };
    for (const Case& c : cases) {
        VariableData value("replacement");
        // Both lists are new in each round because ARB_SelectKeyPropertys adds to what it is
        // given. The second round starts with one property more, the "new" that the first round's
        // retry wrote.
        Props before, after;
        ASSERT_EQ(ARB_SelectKeyPropertys(m, before), 1);
        {
            RefuseRecords refuse;
            EXPECT_EQ(c.run(value), 12) << c.call;
        }
        // Nothing was written: the key holds the same properties with the same values.
        ASSERT_EQ(ARB_SelectKeyPropertys(m, after), 1);
        EXPECT_EQ(after, before) << c.call;
        // With memory back the same call goes through.
        EXPECT_EQ(c.run(value), 1) << c.call;
    }
}

// The keys are created as "b", "a" and "hidden" to show that the list is sorted and that 0x400
// leaves a key out. The second half repeats this on the reopened store, so the hidden mark must
// have been kept.
TEST_F(StoreTest, MainKeysListSortedWithoutHiddenOnes) {
    CreateMain("b");
    CreateMain("a");
    CreateMain("hidden", 0x400);
    Names names{"x", "y", "z"};
    EXPECT_EQ(ARB_GetAllMainKeys(file_, names), 1);
    // Names are added behind the existing entries, and only the added part is sorted. That is why
    // the list is cleared before it is used again.
    EXPECT_EQ(names, (Names{"x", "y", "z", "a", "b"}));
    Reopen();
    names.clear();
    EXPECT_EQ(ARB_GetAllMainKeys(file_, names), 1);
    EXPECT_EQ(names, (Names{"a", "b"}));
}

// 0x800 at creation makes the main key read-only for each handle, including the one that created
// it. Listing its sub-keys still works, while writes and both exports answer 51.
TEST_F(StoreTest, ReadOnlyMainKeyRefusesEveryWrite) {
    void* m = CreateMain("ro", 0x800);
    void* key = MustOpen("ro");
    VariableData value(1);
    std::string sub;
    EXPECT_EQ(ARB_AppendSubKey(key, sub), 51);
    EXPECT_EQ(ARB_AppendProperty(key, "p", value), 51);
    EXPECT_EQ(ARB_EditProperty(key, "p", value), 51);
    EXPECT_EQ(ARB_DeleteProperty(key, "p"), 51);
    EXPECT_EQ(ARB_RenameKeys(key, "other"), 51);
    EXPECT_EQ(ARB_DeleteKey(key), 51);
    EXPECT_EQ(ARB_ExportSubTree(key, dir_.File("x.img"), true), 51);
    EXPECT_EQ(ARB_ExportSubTree2(m, dir_.File("x.img"), true), 51);
    Names names;
    EXPECT_EQ(ARB_SelectSubKeys(key, names), 1);
    EXPECT_TRUE(names.empty());
    Reopen();  // the flag is stored in the main key's page
    void* again = MustOpen("ro");
    EXPECT_EQ(ARB_AppendProperty(again, "p", value), 51);
}

TEST_F(StoreTest, RenamingAMainKeyKeepsTheTableCurrent) {
    CreateMain("b");
    CreateMain("a");
    void* key = nullptr;
    // With flag 4 the path argument is the new name of the main key. The table must drop "a" and
    // keep its sorting, which the next list and the failed open of "a" confirm.
    EXPECT_EQ(Open(key, "a", "c", 4), 1);
    Names names;
    EXPECT_EQ(ARB_GetAllMainKeys(file_, names), 1);
    EXPECT_EQ(names, (Names{"b", "c"}));
    EXPECT_EQ(Open(key, "a", "", 8), 13);
    EXPECT_EQ(Open(key, "c", "b", 4), 16);                // would collide with b
    EXPECT_EQ(Open(key, "c", "ZQDM_SYSTEMNKEY", 4), 53);  // reserved name
    void* c = MustOpen("c");
    // Renaming through a key handle follows the same rules as renaming through ARB_OpenKey: 16 for
    // a name in use and 53 for the reserved one.
    EXPECT_EQ(ARB_RenameKeys(c, "b"), 16);
    EXPECT_EQ(ARB_RenameKeys(c, "ZQDM_SYSTEMNKEY"), 53);
    EXPECT_EQ(ARB_RenameKeys(c, "d"), 1);
    names.clear();
    EXPECT_EQ(ARB_GetAllMainKeys(file_, names), 1);
    EXPECT_EQ(names, (Names{"b", "d"}));
    std::string sub = "s";
    EXPECT_EQ(ARB_AppendSubKey(c, sub), 1);  // the handle still works after the rename
    Reopen();
    // After reopening, the names come from the store itself, so this checks that the rename was
    // written and not only made in the table in memory.
    names.clear();
    EXPECT_EQ(ARB_GetAllMainKeys(file_, names), 1);
    EXPECT_EQ(names, (Names{"b", "d"}));
    MustOpen("d", "s");
}

TEST_F(StoreTest, DeletedKeyHandleDoesNotWriteIntoAReusedPage) {
    void* m = CreateMain("m");
    AppendSub(m, "gone");
    // Two handles refer to the same key. One deletes it, which leaves the other with the number of
    // a page that may soon belong to a different key.
    void* stale = MustOpen("m", "gone");
    void* killer = MustOpen("m", "gone");
    EXPECT_EQ(ARB_DeleteKey(killer), 1);
    AppendSub(m, "newer");  // likely takes the freed page
    VariableData value(7);
    EXPECT_EQ(ARB_AppendProperty(stale, "p", value), kStaleKey);
    std::string sub = "x";
    EXPECT_EQ(ARB_AppendSubKey(stale, sub), kStaleKey);
    // If the page has been reused, an unchecked delete here would remove "newer". The list at the
    // end proves that it is still there.
    EXPECT_EQ(ARB_DeleteKey(stale), kStaleKey);
    void* newer = MustOpen("m", "newer");
    Props props;
    // An empty list shows that the refused append wrote nothing into the page's new owner.
    EXPECT_EQ(ARB_SelectKeyPropertys(newer, props), 1);
    EXPECT_TRUE(props.empty());
    Names names;
    EXPECT_EQ(ARB_SelectSubKeys(m, names), 1);
    EXPECT_EQ(names, (Names{"newer"}));
}

TEST_F(StoreTest, DeletingKeysFreesTheirPagesForReuse) {
    void* m = CreateMain("m");
    for (int i = 0; i < 20; ++i) AppendSub(m);
    auto* handle = static_cast<KeyHandle*>(m);
    int64_t pagesBefore = handle->file->engine->Pool()->Head().PageCount;
    // "5" is one of the twenty generated names. It gets twenty children of its own, and all of
    // them are deleted with it.
    void* k = MustOpen("m", "5");
    for (int i = 0; i < 20; ++i) AppendSub(k);
    EXPECT_EQ(ARB_DeleteKey(k), 1);
    Names names;
    EXPECT_EQ(ARB_SelectSubKeys(m, names), 1);
    EXPECT_EQ(names.size(), 19u);
    int64_t pagesAfterDelete = handle->file->engine->Pool()->Head().PageCount;
    // The delete released 21 nodes, the key and its 20 children. Creating 21 sub-keys must fit
    // into those pages, so PageCount stays the same; a page lost by the delete would show here as
    // growth.
    for (int i = 0; i < 21; ++i) AppendSub(m);
    EXPECT_EQ(handle->file->engine->Pool()->Head().PageCount, pagesAfterDelete);
    EXPECT_GE(pagesAfterDelete, pagesBefore);
}

TEST_F(StoreTest, MainKeyDeleteFollowsTheSetting) {
    void* m = CreateMain("m");
    EXPECT_EQ(ARB_DeleteKey(m), 54);
    // The setting is read when the delete runs, so changing it on the open store takes effect at
    // once. The same handle that was refused with 54 now deletes the key together with its child.
    static_cast<KeyHandle*>(m)->file->settings->refuseMainKeyDelete = false;
    AppendSub(m, "child");
    EXPECT_EQ(ARB_DeleteKey(m), 1);
    void* key = nullptr;
    EXPECT_EQ(Open(key, "m", "", 8), 13);
    CreateMain("n");
    // Flag 2 deletes a main key by name, without a key handle opened beforehand.
    EXPECT_EQ(Open(key, "n", "", 2), 1);
    Names names;
    EXPECT_EQ(ARB_GetAllMainKeys(file_, names), 1);
    EXPECT_TRUE(names.empty());
}

TEST_F(StoreTest, RootOfANewStoreCarriesTheConfiguredName) {
    void* m = CreateMain("m");
    CommonTree* tree = static_cast<KeyHandle*>(m)->file->engine.get();
    std::string name;
    EXPECT_EQ(tree->GetNodeName(tree->RootNode(), name), 1);
    EXPECT_EQ(name, "ZQCONFIG -- ROOT");
    // The root's page number must be the same after reopening. A different one would mean that a
    // second root had been created in place of the stored one.
    int64_t root = tree->RootNode();
    Reopen();
    void* again = MustOpen("m");
    EXPECT_EQ(static_cast<KeyHandle*>(again)->file->engine->RootNode(), root);
}

// The threads share the file handle, but each one writes only below its own main key. Listing the
// main keys in every round adds readers of the shared table while other threads are creating and
// writing.
TEST_F(StoreTest, KeysOfDifferentMainKeysAreWrittenSideBySide) {
    constexpr int kThreads = 4;
    constexpr int kKeys = 40;
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        // Everything else is captured by reference and outlives the threads, which are joined
        // below.
        threads.emplace_back([&, t] {
            void* main = nullptr;
            std::string mainName = "main" + std::to_string(t);
            if (ARB_OpenKey(file_, main, mainName, "", 1) != 1) ++failures;
            for (int i = 0; i < kKeys; ++i) {
                std::string name;
                if (ARB_AppendSubKey(main, name) != 1) ++failures;
                void* key = nullptr;
                if (ARB_OpenKey(file_, key, mainName, name, 8) != 1) ++failures;
                // The value encodes its owner: thread 2 writes 2005 into its sixth key. With 40
                // keys per thread the ranges can't overlap, so a value that landed in another
                // thread's key would be noticed.
                VariableData value(t * 1000 + i);
                if (ARB_AppendProperty(key, "v", value) != 1) ++failures;
                ARB_CloseARBHandle(key);
                Names all;
                if (ARB_GetAllMainKeys(file_, all) != 1) ++failures;
            }
            ARB_CloseARBHandle(main);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    Reopen();
    Names mains;
    EXPECT_EQ(ARB_GetAllMainKeys(file_, mains), 1);
    EXPECT_EQ(mains.size(), size_t(kThreads));
    for (int t = 0; t < kThreads; ++t) {
        void* main = MustOpen("main" + std::to_string(t));
        Names names;
        EXPECT_EQ(ARB_SelectSubKeys(main, names), 1);
        ASSERT_EQ(names.size(), size_t(kKeys));
        // Sub-keys are listed in creation order, so the position in the list gives the number that
        // the thread wrote.
        int i = 0;
        for (const auto& name : names) {
            void* key = MustOpen("main" + std::to_string(t), name);
            VariableData value;
            EXPECT_EQ(ARB_GetKeyProperty(key, "v", value), 1);
            EXPECT_EQ(value.GetInt(), t * 1000 + i);
            ++i;
        }
    }
}

// A new main key is linked behind the last one, in that key's node page, which the last key's
// own writer or reader may be holding at that moment. A page held by another thread is written
// when its holder lets it go, so the creation waits for the last key's lock: when it answers,
// the link is in the files (a process killed right then keeps the new key).
TEST_F(StoreTest, NewMainKeyIsLinkedInTheFilesWhenItsCreationAnswers) {
    CommonTree* tree = static_cast<FileHandle*>(file_)->engine.get();
    PagePool* pool = tree->Pool();
    // Runs once with the last key's lock held for reading and once for writing, since the creation
    // has to wait for either kind of holder.
    for (bool holderWrites : {false, true}) {
        const std::string suffix = holderWrites ? "w" : "r";
        SCOPED_TRACE(holderWrites ? "the last key's writer" : "the last key's reader");
        CreateMain("last" + suffix);
        MainKeyInfo* last = KeyOps::FindMainKey(tree, "last" + suffix);
        // The assertions stand before the thread starts or after it is joined. One that failed in
        // between would leave the test with a joinable std::thread, and its destructor ends the
        // process.
        ASSERT_NE(last, nullptr);
        std::atomic<bool> answered{false};
        int result = 0;
        int64_t created = 0;
        // -1 can't be mistaken for a link, so a failed read differs from a link of 0. These plain
        // variables are written by the other thread and read only after join(), which makes the
        // access well ordered.
        int64_t linkInFile = -1;
        // Declared outside the block so that the lock is released before join(). Joining inside
        // would never end, because the creation waits for that very lock.
        std::thread creator;
        {
            LockGuard holder(last->lock, holderWrites);
            // Keeps the last key's page referenced while the lock is held, the situation in which
            // a write to it would be put off. Locals are destroyed in reverse order, so the page
            // is let go before the lock.
            PageRef page(pool, last->node, false);
            creator = std::thread([&] {
                void* key = NoHandle();
                result = ARB_OpenKey(file_, key, "next" + suffix, "", 1);
                if (result == 1) created = static_cast<KeyHandle*>(key)->node;
                // The block is read into a private buffer as soon as the call has answered. It is
                // read before the handle is closed, so nothing the closing does can be what put
                // the link there.
                std::vector<uint8_t> block(size_t(pool->PageSize()));
                Page view;
                view.data = block.data();
                if (pool->PeekPage(last->node, block.data()))
                    linkInFile = NodeRecord::Load(&view).nextSibling;
                if (result == 1) ARB_CloseARBHandle(key);
                answered = true;
            });
            // The holder lets go once the creation has answered or waits for the key's lock.
            while (!answered.load() && last->lock.WaitingWriters() == 0) std::this_thread::yield();
        }
        creator.join();
        ASSERT_EQ(result, 1);
        EXPECT_NE(created, 0);
        EXPECT_EQ(linkInFile, created);
    }
}

// A main key's node leaves the root's child list, which changes only under the engine lock: a
// delete through the key's own handle waits for it before it touches the root.
TEST_F(StoreTest, MainKeyDeletedThroughItsHandleChangesTheRootUnderTheEngineLock) {
    static_cast<FileHandle*>(file_)->settings->refuseMainKeyDelete = false;
    CommonTree* tree = static_cast<FileHandle*>(file_)->engine.get();
    CreateMain("kept");
    void* gone = CreateMain("gone");
    const int64_t goneNode = static_cast<KeyHandle*>(gone)->node;
    // "gone" was created last, so it is the root's lastChild until the delete unlinks it. That one
    // field shows whether the root has been touched.
    auto rootLastChild = [&] {
        PageRef root(tree->Pool(), tree->RootNode(), false);
        return NodeRecord::Load(root.Get()).lastChild;
    };
    std::atomic<bool> answered{false};
    int result = 0;
    std::thread deleter;
    int64_t lastWhileHeld = 0;
    {
        // The test itself holds the engine lock, so a correct delete can get no further than
        // waiting for it.
        LockGuard engine(tree->EngineLock(), true);
        deleter = std::thread([&] {
            result = ARB_DeleteKey(gone);
            answered = true;
        });
        // The loop also ends if the delete answers without waiting. A delete that ignores the lock
        // then fails the comparison below and does not hang the test. Either kind of waiting
        // counts, for reading or for writing.
        while (!answered.load() && tree->EngineLock().WaitingWriters() == 0 &&
               tree->EngineLock().WaitingReaders() == 0)
            std::this_thread::yield();
        // Read inside the block, while the engine lock is still held. After the block the delete
        // may finish at any moment, and the value would prove nothing.
        lastWhileHeld = rootLastChild();
    }
    deleter.join();
    EXPECT_EQ(lastWhileHeld, goneNode);
    EXPECT_EQ(result, 1);
    EXPECT_NE(rootLastChild(), goneNode);
    Reopen();
    Names mains;
    EXPECT_EQ(ARB_GetAllMainKeys(file_, mains), 1);
    EXPECT_EQ(mains, Names{"kept"});
}

// A deleted main key's neighbours are linked to each other in their own node pages, which their
// writers or readers may be holding at that moment: the delete waits for both keys' locks, and
// when it answers both links are in the files, whichever call deleted the key.
TEST_F(StoreTest, DeletedMainKeysNeighboursAreLinkedInTheFilesWhenTheDeleteAnswers) {
    static_cast<FileHandle*>(file_)->settings->refuseMainKeyDelete = false;
    CommonTree* tree = static_cast<FileHandle*>(file_)->engine.get();
    PagePool* pool = tree->Pool();
    int round = 0;
    // Four rounds: the delete goes through ARB_OpenKey or ARB_DeleteKey, and the neighbours are
    // held by readers or by writers. The round number in the names keeps the keys of one round
    // apart from those of the others.
    for (bool throughHandle : {false, true}) {
        for (bool holderWrites : {false, true}) {
            const std::string suffix = std::to_string(round++);
            SCOPED_TRACE(std::string(throughHandle ? "ARB_DeleteKey" : "ARB_OpenKey") +
                         (holderWrites ? ", the neighbours' writers" : ", their readers"));
            // New main keys are linked behind the last one, so creating the three in this order
            // makes "before" and "after" the direct neighbours of "gone".
            CreateMain("before" + suffix);
            void* gone = CreateMain("gone" + suffix);
            CreateMain("after" + suffix);
            MainKeyInfo* before = KeyOps::FindMainKey(tree, "before" + suffix);
            MainKeyInfo* after = KeyOps::FindMainKey(tree, "after" + suffix);
            ASSERT_NE(before, nullptr);
            ASSERT_NE(after, nullptr);
            std::atomic<bool> answered{false};
            int result = 0;
            NodeRecord beforeInFile;
            NodeRecord afterInFile;
            // Loads a node from the block that PeekPage delivers, without a reference to the held
            // page. If the read fails, the record stays as constructed and the comparison with the
            // neighbour's node fails.
            auto fromFile = [&](int64_t node, NodeRecord& record) {
                std::vector<uint8_t> block(size_t(pool->PageSize()));
                Page view;
                view.data = block.data();
                if (pool->PeekPage(node, block.data())) record = NodeRecord::Load(&view);
            };
            std::thread deleter;
            {
                // Both neighbours are locked and their pages referenced, so neither link can be
                // written early. The delete must wait whichever of the two keys it comes to first.
                LockGuard beforeHolder(before->lock, holderWrites);
                LockGuard afterHolder(after->lock, holderWrites);
                PageRef beforePage(pool, before->node, false);
                PageRef afterPage(pool, after->node, false);
                deleter = std::thread([&] {
                    if (throughHandle) {
                        result = ARB_DeleteKey(gone);
                    } else {
                        void* none = NoHandle();
                        // Flag 2 deletes by name. The call may hand out a key handle even so, and
                        // it is closed if there is one.
                        result = ARB_OpenKey(file_, none, "gone" + suffix, "", 2);
                        if (none != NoHandle()) ARB_CloseARBHandle(none);
                    }
                    // Both links are read in the deleting thread directly after the call has
                    // answered, so any delay in writing them would be seen.
                    fromFile(before->node, beforeInFile);
                    fromFile(after->node, afterInFile);
                    answered = true;
                });
                // A waiter on one of the two locks is enough to go on, because the delete can't
                // reach the second lock while it waits for the first.
                while (!answered.load() && before->lock.WaitingWriters() == 0 &&
                       after->lock.WaitingWriters() == 0)
                    std::this_thread::yield();
            }
            deleter.join();
            ASSERT_EQ(result, 1);
            // Each neighbour must name the other, so the list can be followed in both directions
            // past the deleted key.
            EXPECT_EQ(beforeInFile.nextSibling, after->node);
            EXPECT_EQ(afterInFile.prevSibling, before->node);
        }
    }
}

// Main keys created, written and deleted by several threads at once, each deleting its own
// previous key while the others create theirs behind it: no call waits for ever, and the files
// keep exactly each thread's last key with its sub-key.
TEST_F(StoreTest, MainKeysCreatedAndDeletedSideBySideKeepTheirList) {
    static_cast<FileHandle*>(file_)->settings->refuseMainKeyDelete = false;
    constexpr int kThreads = 4;
    constexpr int kRounds = 15;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread keeps its previous key until the next one exists. A delete therefore
            // often meets a neighbour that another thread has just created or is deleting, which
            // is where waiting in a circle could occur.
            void* previous = nullptr;
            for (int round = 0; round < kRounds; ++round) {
                void* key = nullptr;
                const std::string name = "t" + std::to_string(t) + "_" + std::to_string(round);
                if (ARB_OpenKey(file_, key, name, "", 1) != 1) ++failures;
                std::string sub = "sub";
                if (ARB_AppendSubKey(key, sub) != 1) ++failures;
                // The first round has nothing to delete. Each thread makes 15 keys and deletes 14,
                // so four keys remain, "t0_14" to "t3_14".
                if (previous != nullptr) {
                    if (ARB_DeleteKey(previous) != 1) ++failures;
                    ARB_CloseARBHandle(previous);
                }
                previous = key;
            }
            ARB_CloseARBHandle(previous);
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(failures.load(), 0);
    Reopen();
    Names mains;
    EXPECT_EQ(ARB_GetAllMainKeys(file_, mains), 1);
    // Built in ascending order, since list comparison goes element by element and the names from
    // the store are sorted before it.
    Names expected;
    for (int t = 0; t < kThreads; ++t)
        expected.push_back("t" + std::to_string(t) + "_" + std::to_string(kRounds - 1));
    mains.sort();
    EXPECT_EQ(mains, expected);
    // Opening "sub" below each remaining key shows that the deletes of neighbouring keys took
    // nothing of theirs away.
    for (const auto& name : expected) MustOpen(name, "sub");
}

}  // namespace
}  // namespace arb
