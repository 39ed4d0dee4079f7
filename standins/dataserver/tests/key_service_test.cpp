/*
 * Exercises the key store through a running server: requests go out over client connections, and
 * the tests check the reply heads and the data behind them. Main keys have to be created with flag
 * 1 before they can be opened, so the tests start by building what they need. A connection stands
 * at one current key; operation 4 moves it, and the other key operations act on wherever it
 * stands, so the order of calls on one connection matters. The stored keys are shared, which lets
 * a second connection confirm what the first one changed.
 */
#include "key_store.h"
#include "test_client.h"

namespace standins::test {
namespace {

class KeyServiceTest : public ServerTest {
protected:
    // Opens on a fresh connection and hands the client back even when the expected status is a
    // failure, so a test can go on to show what a connection without a key answers. Tests that
    // only want the effect or the status drop the result.
    std::unique_ptr<Client> Open(const std::string& main_key, const std::string& path,
                                 uint32_t flags, int32_t expected = 1) {
        auto c = Connect();
        Head h = c->Call(OpenKeyRequest(main_key, path, flags));
        EXPECT_EQ(h.kind, 8);
        EXPECT_EQ(h.status, expected) << main_key << " " << path;
        return c;
    }
    // The checks here are EXPECT because gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns one.
    std::vector<std::string> SubKeys(Client& c) {
        Head h = c.Call(KeyOp(1));
        EXPECT_EQ(h.status, 1);
        std::string list;
        EXPECT_TRUE(c.ReadCounted(list));
        return ParseNameList(list);
    }
    std::vector<std::string> MainKeys() {
        auto c = Connect();
        Head h = c->Call(RequestHead(3, 9));
        EXPECT_EQ(h.status, 1);
        std::string list;
        EXPECT_TRUE(c->ReadCounted(list));
        return ParseNameList(list);
    }
    // Operation 6 without a name lets the server choose one and send it back. The text is cut at
    // its first zero byte; without such a byte, find gives npos and the whole text is kept.
    std::string AppendGenerated(Client& c) {
        Head h = c.Call(KeyOp(6));
        EXPECT_EQ(h.status, 1);
        std::string name;
        EXPECT_TRUE(c.ReadCounted(name));
        return name.substr(0, name.find('\0'));
    }
    // The name travels twice, in the operation and inside the record. Operation 7 adds and 10
    // edits; the status is returned unchecked because the tests also expect refusals, 19 for a
    // name already there and 7 for one that is not.
    int32_t AddProperty(Client& c, const std::string& name, const std::string& value,
                        uint8_t op = 7) {
        return c.Call(Bytes().Raw(KeyOp(op, name)).Counted(PropertyRecord(name, value))).status;
    }
};

TEST_F(KeyServiceTest, MainKeysAreCreatedOpenedAndListed) {
    Open("ZQSE", "", 1);
    Open("ZQ_INI", "ignored", 1);
    Open("ZQSE", "", 1, 16);
    Open("Missing", "", 8, 13);
    Open("ZQSE", "", 0x28);
    EXPECT_EQ(MainKeys(), (std::vector<std::string>{"ZQSE", "ZQ_INI"}));
}

TEST_F(KeyServiceTest, PropertiesAreAddedReadEditedAndDeleted) {
    Open("ZQSE", "", 1);
    auto c = Open("ZQSE", "", 8);
    ASSERT_EQ(c->Call(KeyOp(6, "1")).status, 1);
    // Without this move the properties below would land on the main key instead of on "1".
    ASSERT_EQ(c->Call(KeyOp(4, "1", 8)).status, 1);
    EXPECT_EQ(AddProperty(*c, "zqname", VText("North site")), 1);
    EXPECT_EQ(AddProperty(*c, "zqname", VText("again")), 19);
    EXPECT_EQ(AddProperty(*c, "zqindex", VInt(3)), 1);
    EXPECT_EQ(AddProperty(*c, "zqname", VText("South site"), 10), 1);
    EXPECT_EQ(AddProperty(*c, "missing", VText("x"), 10), 7);

    Head h = c->Call(KeyOp(3, "zqname"));
    ASSERT_EQ(h.status, 1);
    std::string record;
    ASSERT_TRUE(c->ReadCounted(record));
    EXPECT_EQ(record, PropertyRecord("zqname", VText("South site")));

    h = c->Call(KeyOp(2));
    ASSERT_EQ(h.status, 1);
    std::string list;
    ASSERT_TRUE(c->ReadCounted(list));
    // The list starts with two words, its total size and the number of records; then each record
    // follows behind its own length. The total counts its own four bytes too, hence the comparison
    // with the whole list.
    wire::Reader r(list);
    int32_t total = 0, count = 0;
    ASSERT_TRUE(r.I32(total) && r.I32(count));
    EXPECT_EQ(static_cast<size_t>(total), list.size());
    ASSERT_EQ(count, 2);
    std::vector<std::string> records;
    for (int i = 0; i < count; ++i) {
        int32_t n = 0;
        std::string_view item;
        ASSERT_TRUE(r.I32(n) && r.Bytes(static_cast<size_t>(n), item));
        records.emplace_back(item);
    }
    // An edited property keeps its place: zqname was changed after zqindex was added and still
    // comes first.
    EXPECT_EQ(records, (std::vector<std::string>{PropertyRecord("zqname", VText("South site")),
                                                 PropertyRecord("zqindex", VInt(3))}));

    EXPECT_EQ(c->Call(KeyOp(9, "zqindex")).status, 1);
    EXPECT_EQ(c->Call(KeyOp(9, "zqindex")).status, 7);
    EXPECT_EQ(c->Call(KeyOp(3, "zqindex")).status, 7);
    // A record whose length word disagrees, and one without a value.
    EXPECT_EQ(c->Call(Bytes().Raw(KeyOp(7, "x")).Counted(Bytes().I32(40).CString("x").Raw(VInt(1))))
                  .status,
              kBadPropertyRecord);
    // The length word is right this time: 4 bytes for itself, 1 for the letter and 1 for the end
    // byte make 6. Only the missing value is left to refuse.
    EXPECT_EQ(c->Call(Bytes().Raw(KeyOp(7, "x")).Counted(Bytes().I32(6).CString("x"))).status,
              kBadPropertyRecord);
}

TEST_F(KeyServiceTest, GeneratedSubKeyNamesFollowTheParent) {
    Open("ZQ_INI", "", 1);
    auto c = Open("ZQ_INI", "", 8);
    // Under the main key the generated names are bare numbers; under "UG" they carry the parent's
    // name and start again at 1.
    EXPECT_EQ(AppendGenerated(*c), "1");
    EXPECT_EQ(AppendGenerated(*c), "2");
    ASSERT_EQ(c->Call(KeyOp(6, "UG")).status, 1);
    EXPECT_EQ(c->Call(KeyOp(6, "UG")).status, 16);
    ASSERT_EQ(c->Call(KeyOp(4, "UG", 8)).status, 1);
    EXPECT_EQ(AppendGenerated(*c), "UG.1");
    // An empty name leads back to the main key, whose listing holds direct sub keys only: "UG.1"
    // is not in it.
    ASSERT_EQ(c->Call(KeyOp(4, "", 8)).status, 1);
    EXPECT_EQ(SubKeys(*c), (std::vector<std::string>{"1", "2", "UG"}));
}

TEST_F(KeyServiceTest, DottedPathsWalkEveryPrefix) {
    Open("ZQSE", "", 1);
    auto c = Open("ZQSE", "", 8);
    for (const char* level : {"1", "1.SD", "1.SD.2"}) {
        // Names are given in full, not relative to the current key, and each level is created
        // while the connection stands at its parent.
        ASSERT_EQ(c->Call(KeyOp(6, level)).status, 1) << level;
        ASSERT_EQ(c->Call(KeyOp(4, level, 0x18)).status, 1) << level;
    }
    ASSERT_EQ(AddProperty(*c, "zqname", VText("db01")), 1);
    auto d = Open("ZQSE", "1.SD.2", 0x28);
    Head h = d->Call(KeyOp(3, "zqname"));
    EXPECT_EQ(h.status, 1);
    std::string record;
    ASSERT_TRUE(d->ReadCounted(record));
    Open("ZQSE", "1.SD.9", 0x28, 14);
    EXPECT_EQ(d->Call(KeyOp(4, "1.SD.9", 0x28)).status, 14);
    // A move may also go upwards, and the refused one just before does not stop it.
    EXPECT_EQ(d->Call(KeyOp(4, "1.SD", 0x28)).status, 1);
    EXPECT_EQ(SubKeys(*d), (std::vector<std::string>{"1.SD.2"}));
}

TEST_F(KeyServiceTest, RenamedAndDeletedKeys) {
    Open("ZQSE", "", 1);
    auto c = Open("ZQSE", "", 8);
    ASSERT_EQ(c->Call(KeyOp(6, "old")).status, 1);
    ASSERT_EQ(c->Call(KeyOp(6, "other")).status, 1);
    ASSERT_EQ(c->Call(KeyOp(4, "old", 8)).status, 1);
    EXPECT_EQ(c->Call(KeyOp(5, "new")).status, 1);
    auto d = Open("ZQSE", "", 8);
    EXPECT_EQ(SubKeys(*d), (std::vector<std::string>{"new", "other"}));
    EXPECT_EQ(c->Call(KeyOp(8)).status, 1);
    EXPECT_EQ(SubKeys(*d), (std::vector<std::string>{"other"}));
    EXPECT_EQ(d->Call(KeyOp(4, "new", 8)).status, 14);
    // The deleting connection keeps its key: it stands at the main key and reopens by path.
    EXPECT_EQ(SubKeys(*c), (std::vector<std::string>{"other"}));
    EXPECT_EQ(c->Call(KeyOp(4, "other", 8)).status, 1);
}

TEST_F(KeyServiceTest, KeyOperationsNeedAnOpenKey) {
    auto c = Connect();
    EXPECT_EQ(c->Call(KeyOp(1)).status, kNoKeyOpen);
    Open("ZQSE", "", 1);
    // Flag 2 deletes a main key; the store refuses to delete main keys, and no handle is kept.
    auto d = Open("ZQSE", "", 2, 54);
    EXPECT_EQ(d->Call(KeyOp(1)).status, kNoKeyOpen);
    EXPECT_EQ(MainKeys(), (std::vector<std::string>{"ZQSE"}));
}

TEST_F(KeyServiceTest, ExportedSubTreeImportsIntoAnotherServer) {
    Open("ZQSE", "", 1);
    auto c = Open("ZQSE", "", 8);
    ASSERT_EQ(c->Call(KeyOp(6, "1")).status, 1);
    ASSERT_EQ(c->Call(KeyOp(4, "1", 8)).status, 1);
    ASSERT_EQ(AddProperty(*c, "zqname", VText("Top")), 1);
    ASSERT_EQ(c->Call(KeyOp(6, "1.SD")).status, 1);

    Head h = c->Call(KeyOp(48));
    ASSERT_EQ(h.status, 1);
    std::string image;
    ASSERT_TRUE(c->ReadCounted(image));
    ASSERT_GT(image.size(), 2068u);
    const auto* p = reinterpret_cast<const uint8_t*>(image.data());
    EXPECT_EQ(wire::GetI32(p), 2068);
    EXPECT_EQ(wire::GetU32(p + 4), 0x00080304u);
    // The name field covers bytes 12 to 2059, inside the 2068 byte head, and joins main key and
    // path with a backslash.
    EXPECT_EQ(wire::FieldText(image, 12, 2048), "ZQSE\\1");

    DataServerOptions options;
    options.data_dir = (dir_ / "other").string();
    DataServer other(options);
    std::string error;
    ASSERT_TRUE(other.Start(&error)) << error;
    Client importer(other.port());
    // The importing connection has opened no key and the new server has no ZQSE yet: the place to
    // import to comes from the image alone.
    EXPECT_EQ(importer.Call(Bytes().Raw(RequestHead(3, 10)).Counted(image)).status, 1);
    Client reader(other.port());
    ASSERT_EQ(reader.Call(OpenKeyRequest("ZQSE", "1", 8)).status, 1);
    EXPECT_EQ(SubKeys(reader), (std::vector<std::string>{"1.SD"}));
    h = reader.Call(KeyOp(3, "zqname"));
    ASSERT_EQ(h.status, 1);
    std::string record;
    ASSERT_TRUE(reader.ReadCounted(record));
    EXPECT_EQ(record, PropertyRecord("zqname", VText("Top")));

    image[2068 + 25] ^= 0x55;  // a changed byte of the body breaks the checksum
    Client broken(other.port());
    EXPECT_EQ(broken.Call(Bytes().Raw(RequestHead(3, 10)).Counted(image)).status, 112);
}

}  // namespace
}  // namespace standins::test
