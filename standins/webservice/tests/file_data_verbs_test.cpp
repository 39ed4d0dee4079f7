// The configuration-file verbs of the stand-in web service against a stand-in data server
// holding the sample fixtures: files and versions added, listed, fetched and deleted, a download
// from the device's stored configuration, and the requests that must store nothing.
#include "file_data_verbs.h"

#include <regex>
#include <string>
#include <vector>

#include "object_verbs.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

// Requests are packed into binary records, answered by AnswerFileDataVerb for the fixture's host,
// and the replies are compared as text or unpacked again. FileRequestCase is filled by position
// and serialised by FileRecord; Verb sends the result, and ReadListing and FileReplyText take
// apart what follows the "ok..=" prefix. Keys are numbered from what is already stored, so the
// order of the adds inside a test decides the keys it expects. Stored state is also looked at
// directly, where the NetProperty of a request key appears as NetConfig.
struct FileRequestCase {
    std::string key;
    std::string name{};
    std::string content{};
    std::string kind{};
    std::string time{};
    std::string aux{};
};

// The record has a fixed field order that differs from the struct's: aux goes before the name,
// although it is the last member. The integer kind is unrelated to the text r.kind; 9 is the value
// these verbs accept, and the refusal table passes 8 to get error=5001.
std::string FileRecord(const FileRequestCase& r, int kind = 9) {
    return PackedInt(kind) + PackedText(r.key) + PackedText("") + PackedText("127.0.0.1") +
           PackedText(r.aux) + PackedText(r.name) + PackedText(r.content) + PackedText(r.kind) +
           PackedText(r.time);
}

// The vectors run in parallel: index i in keys, names, kinds and times describes one stored file
// or version.
struct Listing {
    std::vector<std::string> keys, names, kinds, times;
};

// The three sections of a GetAllFileData reply; keys are taken from the first.
bool ReadListing(const std::string& reply, Listing& out) {
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The prefix has five characters, which is what substr(5) then drops.
    if (reply.rfind("ok..=", 0) != 0) return false;
    const std::string payload = reply.substr(5);
    ValueCursor in(payload);
    int n = 0;
    if (!in.Int(n)) return false;
    // The count is sent once and holds for the three sections, and each entry repeats its key.
    // With n = 4 the payload carries 12 key and value pairs after the count.
    for (std::vector<std::string>* section : {&out.names, &out.kinds, &out.times}) {
        for (int i = 0; i < n; ++i) {
            std::string key, value;
            if (!in.Text(key) || !in.Text(value)) return false;
            // The names section comes first and fills out.keys; the later two must repeat the same
            // keys in the same order. Pass an empty Listing, because keys left from an earlier
            // read would shift the index and make this comparison fail.
            if (section == &out.names)
                out.keys.push_back(key);
            else if (out.keys[static_cast<std::size_t>(i)] != key)
                return false;
            section->push_back(value);
        }
    }
    // Bytes left after the third section also fail the read, so a wrong count cannot pass as a
    // shorter listing.
    return in.AtEnd();
}

// A refusal comes back in angle brackets, such as "<error=14>", so a failed comparison shows the
// server's answer instead of an empty text.
std::string FileReplyText(const std::string& reply) {
    if (reply.rfind("ok..=", 0) != 0) return "<" + reply + ">";
    const std::string payload = reply.substr(5);
    ValueCursor in(payload);
    std::string text;
    return in.Text(text) ? text : "<unreadable>";
}

class FileDataVerbsTest : public ZqseFixture {
protected:
    // True means that the verb was recognised, not that it succeeded: refused requests also return
    // true and carry their error in the reply.
    std::string Verb(const std::string& verb, const std::string& data) {
        std::string reply;
        EXPECT_TRUE(AnswerFileDataVerb(host_, verb, data, reply)) << verb;
        return reply;
    }
    // The initialisers follow the member order of FileRequestCase, with aux last. The fixed kind
    // and time are what the listing checks expect back.
    std::string Add(const std::string& key, const std::string& name, const std::string& content) {
        return Verb("AddChildName",
                    FileRecord({key, name, content, "import", "2026-12-17 08-30-00", ""}));
    }
};

TEST_F(FileDataVerbsTest, FilesAndVersionsAreKeptAndListedInKeyOrder) {
    EXPECT_EQ(Add("1.SD.1.NetProperty", "a.cfg", "hostname a"), "ok..=1.SD.1.NetProperty.1");
    EXPECT_EQ(Add("1.SD.1.NetProperty", "b.cfg", "hostname b"), "ok..=1.SD.1.NetProperty.2");
    // A key that ends in a file's number adds a version below that file, so the result is 1.1 and
    // the device's next file number is not used up.
    EXPECT_EQ(Add("1.SD.1.NetProperty.1", "a edited", "hostname a2"),
              "ok..=1.SD.1.NetProperty.1.1");
    // AddRootName takes the bare device key and still draws from the same numbering, hence 3 after
    // the files 1 and 2.
    EXPECT_EQ(Verb("AddRootName", FileRecord({"1.SD.1", "c.cfg", "hostname c", "import", "t", ""})),
              "ok..=1.SD.1.NetProperty.3");
    EXPECT_EQ(Property("1.SD.1.NetConfig.1.1", "zqcontent"), "hostname a2");
    Listing list;
    ASSERT_TRUE(ReadListing(Verb("GetAllFileData", FileRecord({"1.SD.1.NetProperty"})), list));
    // Key order puts version 1.1 between file 1 and file 2, although it was added after file 2.
    // Index 1 in the other vectors is therefore the edited version.
    EXPECT_EQ(list.keys,
              (std::vector<std::string>{"1.SD.1.NetProperty.1", "1.SD.1.NetProperty.1.1",
                                        "1.SD.1.NetProperty.2", "1.SD.1.NetProperty.3"}));
    EXPECT_EQ(list.names, (std::vector<std::string>{"a.cfg", "a edited", "b.cfg", "c.cfg"}));
    EXPECT_EQ(list.kinds[0], "import");
    EXPECT_EQ(list.times[1], "2026-12-17 08-30-00");
    EXPECT_EQ(FileReplyText(Verb("GetFileData", FileRecord({"1.SD.1.NetProperty.1.1"}))),
              "hostname a2");
    Listing none;
    // A device without files gives a successful reply with a count of zero, not an error;
    // ReadListing then runs no inner loop and must already be at the end.
    ASSERT_TRUE(ReadListing(Verb("GetAllFileData", FileRecord({"1.SD.2.NetProperty"})), none));
    EXPECT_TRUE(none.keys.empty());
}

TEST_F(FileDataVerbsTest, DeletingAFileTakesItsVersionsAlong) {
    Add("1.SD.1.NetProperty", "a.cfg", "a");
    Add("1.SD.1.NetProperty.1", "a v2", "a2");
    Add("1.SD.1.NetProperty", "b.cfg", "b");
    // Success has nothing after the prefix. Files 1 and 1.1 go together, which leaves 2 as the one
    // key in the listing.
    EXPECT_EQ(Verb("DeleteFileData", FileRecord({"1.SD.1.NetProperty.1"})), "ok..=");
    Listing list;
    ASSERT_TRUE(ReadListing(Verb("GetAllFileData", FileRecord({"1.SD.1.NetProperty"})), list));
    EXPECT_EQ(list.keys, (std::vector<std::string>{"1.SD.1.NetProperty.2"}));
    // The version was not named in the deletion, yet it can no longer be fetched. Deleting the
    // file a second time gives the same error=14.
    EXPECT_EQ(Verb("GetFileData", FileRecord({"1.SD.1.NetProperty.1.1"})), "error=14");
    EXPECT_EQ(Verb("DeleteFileData", FileRecord({"1.SD.1.NetProperty.1"})), "error=14");
    // Numbers go on from the highest one left.
    EXPECT_EQ(Add("1.SD.1.NetProperty", "c.cfg", "c"), "ok..=1.SD.1.NetProperty.3");
}

TEST_F(FileDataVerbsTest, DownloadStoresTheDevicesConfigurationUnderTheServerClock) {
    // The device's stored command output is the source of the download, so it has to be in place
    // before the verb is sent.
    Put("1.SD.1.CommandTable.1",
        {{"zqcmd", "show running-config"}, {"zqoutput", "hostname core\r\nend\r\n"}});
    const std::string reply = Verb(
        "DownloadFile",
        FileRecord({"1.SD.1", "", "NetFileDownload", "", "", "1.SD.1.SubMonitor.NetDevConfMgr_"}));
    std::smatch m;
    // The reply joins a 14-digit time and the new key with a percent sign. Group 1 is later
    // compared with the file's name and group 2 is used to fetch the content.
    ASSERT_TRUE(std::regex_match(reply, m, std::regex(R"(ok\.\.=(\d{14})%(.*))"))) << reply;
    EXPECT_EQ(m[2].str(), "1.SD.1.NetProperty.1");
    const std::string stamp = m[1].str();
    Listing list;
    ASSERT_TRUE(ReadListing(Verb("GetAllFileData", FileRecord({"1.SD.1.NetProperty"})), list));
    ASSERT_EQ(list.keys.size(), 1u);
    EXPECT_EQ(list.names[0], stamp);
    EXPECT_EQ(list.kinds[0], "download");
    // The listed time is the same stamp cut into its parts: 20261217083000 would become
    // "2026-12-17 08-30-00". Deriving it from the reply keeps the test independent of the clock.
    EXPECT_EQ(list.times[0], stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" +
                                 stamp.substr(6, 2) + " " + stamp.substr(8, 2) + "-" +
                                 stamp.substr(10, 2) + "-" + stamp.substr(12, 2));
    EXPECT_EQ(FileReplyText(Verb("GetFileData", FileRecord({m[2].str()}))),
              "hostname core\r\nend\r\n");
    EXPECT_EQ(Verb("DownloadFile", FileRecord({"1.SD.2"})), "error=14");
}

// Three answers are told apart: 400 for a key whose form does not suit the verb, 14 for a
// well-formed key that names something absent, and 5001 for a body that is not exactly one record
// of the expected kind.
TEST_F(FileDataVerbsTest, UnacceptableRequestsStoreNothing) {
    struct Case {
        const char* what;
        std::string verb, data, reply;
    };
    // Most rows give a key and a name and leave the other fields empty, so the key or the packing
    // is what decides the answer. Keep accepted requests out of this table, since the checks after
    // the loop need that nothing was stored.
    const Case cases[] = {
        {"group's files", "AddChildName", FileRecord({"1.SG.1.NetProperty", "x"}), "error=400"},
        {"unknown device", "AddChildName", FileRecord({"1.SD.9.NetProperty", "x"}), "error=14"},
        {"marker run on", "AddChildName", FileRecord({"1.SD.1.NetPropertyX", "x"}), "error=400"},
        {"part not a number", "AddChildName", FileRecord({"1.SD.1.NetProperty.1x", "x"}),
         "error=400"},
        {"empty part", "AddChildName", FileRecord({"1.SD.1.NetProperty..1", "x"}), "error=400"},
        {"backslash", "AddChildName", FileRecord({"1.SD.1\\x.NetProperty", "x"}), "error=400"},
        {"version of a missing file", "AddChildName", FileRecord({"1.SD.1.NetProperty.4", "x"}),
         "error=14"},
        {"root name under a file", "AddRootName", FileRecord({"1.SD.1.NetProperty.1", "x"}),
         "error=400"},
        {"listing a file", "GetAllFileData", FileRecord({"1.SD.1.NetProperty.1"}), "error=400"},
        {"deleting the root", "DeleteFileData", FileRecord({"1.SD.1.NetProperty"}), "error=400"},
        {"fetching the root", "GetFileData", FileRecord({"1.SD.1.NetProperty"}), "error=400"},
        {"missing file", "GetFileData", FileRecord({"1.SD.1.NetProperty.7"}), "error=14"},
        {"download by root key", "DownloadFile", FileRecord({"1.SD.1.NetProperty"}), "error=400"},
        {"kind 8", "AddChildName", FileRecord({"1.SD.1.NetProperty", "x"}, 8), "error=5001"},
        {"cut record", "AddChildName", FileRecord({"1.SD.1.NetProperty", "x"}).substr(0, 30),
         "error=5001"},
        {"bytes after", "AddChildName", FileRecord({"1.SD.1.NetProperty", "x"}) + PackedInt(1),
         "error=5001"},
        {"empty body", "GetAllFileData", "", "error=5001"},
    };
    for (const Case& c : cases) EXPECT_EQ(Verb(c.verb, c.data), c.reply) << c.what;
    // 1.SD.1 is used by several rows but must have gained no file root, and the unknown 1.SD.9
    // must not have been created by the attempt to add below it.
    EXPECT_FALSE(Exists("1.SD.1.NetConfig"));
    EXPECT_FALSE(Exists("1.SD.9"));
    std::string reply;
    // An unknown verb is reported by the return value, which lets a caller tell it from a known
    // verb that was refused.
    EXPECT_FALSE(AnswerFileDataVerb(host_, "GetSomethingElse", "", reply));
}

}  // namespace
}  // namespace standins::web
