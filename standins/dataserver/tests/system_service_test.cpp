/*
 * Exercises service 4 over real connections: the clock, ini entries, a state flag, file downloads
 * and registration. The builders at the top lay out the fixed-size request bodies, and the
 * fixture's WriteIni and ReadIni send the ini ones, each on a new connection, so what a write
 * leaves for a later read is held by the server. Several tests also put files straight into the
 * data folder, to get content that the requests would not produce, or look there for what a
 * request changed.
 */
#include <fstream>

#include "system_service.h"
#include "test_client.h"

namespace standins::test {
namespace {

// Operation 1 reads and 2 writes. The length word counts itself: 4+1+3*100+3 = 308. A write's
// value is not part of this body; the caller appends it as a counted block.
std::string IniRequest(uint8_t op, const std::string& file, const std::string& section,
                       const std::string& key) {
    return Bytes()
        .Raw(RequestHead(4, 22))
        .I32(308)
        .U8(op)
        .Text(file, 100)
        .Text(section, 100)
        .Text(key, 100)
        .Zeros(3);
}

// The body is 4+1+3+4+256 = 268 bytes, its length word included.
std::string FileRequest(const std::string& name) {
    return Bytes().Raw(RequestHead(4, 24)).I32(268).U8(1).Zeros(3).I32(0).Text(name, 256);
}

// The fixed body is 4+4+4+100+50+2 = 164 bytes. The third text follows it, and its length in the
// body includes the closing NUL, so "again" is announced as 6.
std::string RegisterRequest(const std::string& first, const std::string& second,
                            const std::string& third) {
    return Bytes()
        .Raw(RequestHead(4, 37))
        .I32(164)
        .I32(1)
        .I32(static_cast<int32_t>(third.size() + 1))
        .Text(first, 100)
        .Text(second, 50)
        .Zeros(2)
        .CString(third);
}

class SystemServiceTest : public ServerTest {
protected:
    // Returns the reply's status, 1 when the entry was stored. The value goes out with a NUL that
    // its count includes.
    int32_t WriteIni(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) {
        auto c = Connect();
        return c
            ->Call(Bytes()
                       .Raw(IniRequest(2, file, section, key))
                       .Counted(value + std::string(1, '\0')))
            .status;
    }
    // The reply to a read has no head, only a counted block of 1 to 1024 bytes, hence Send and
    // ReadCounted in place of Call. With no status to look at, a missing key, a refused name and
    // an empty value all come back as "".
    std::string ReadIni(const std::string& file, const std::string& section,
                        const std::string& key) {
        auto c = Connect();
        EXPECT_TRUE(c->Send(IniRequest(1, file, section, key)));
        std::string data;
        EXPECT_TRUE(c->ReadCounted(data));
        EXPECT_GE(data.size(), 1u);
        EXPECT_LE(data.size(), 1024u);
        return data.substr(0, data.find('\0'));
    }
    std::filesystem::path files() const { return dir_ / "data" / "files"; }
};

TEST_F(SystemServiceTest, ServerTimeIsNow) {
    auto c = Connect();
    Head h = c->Call(RequestHead(4, 21));
    EXPECT_EQ(h.kind, 16);
    ASSERT_EQ(h.status, 1);
    int64_t seconds = 0;
    ASSERT_TRUE(c->ReadI64(seconds));
    EXPECT_LE(std::abs(seconds - NowSeconds()), 5);
}

TEST_F(SystemServiceTest, ServerTimeFollowsTheClockATestSets) {
    auto c = Connect();
    // Gives -1 when the call fails, which matches none of the times set below, not even the
    // epoch's 0.
    auto serverTime = [&] {
        Head h = c->Call(RequestHead(4, 21));
        int64_t seconds = -1;
        if (h.status != 1 || !c->ReadI64(seconds)) return int64_t{-1};
        return seconds;
    };
    // Five seconds after a midnight (2026-12-19 00:00:05 UTC), then the epoch itself: the
    // clock stays where it was set, and goes back to the system's when cleared.
    for (int64_t set : {int64_t{1797638405}, int64_t{0}, int64_t{4102444800}}) {
        server_->SetClock(set);
        EXPECT_EQ(serverTime(), set);
        EXPECT_EQ(serverTime(), set) << "a set clock does not run";
    }
    server_->SetClock(std::nullopt);
    EXPECT_LE(std::abs(serverTime() - NowSeconds()), 5);
}

TEST_F(SystemServiceTest, IniEntriesAreWrittenAndReadBack) {
    EXPECT_EQ(WriteIni("site.ini", "Main", "Port", "8123"), 1);
    EXPECT_EQ(WriteIni("site.ini", "Main", "Name", "north"), 1);
    EXPECT_EQ(WriteIni("site.ini", "Main", "port", "9000"), 1);  // same key, other case
    EXPECT_EQ(ReadIni("site.ini", "main", "PORT"), "9000");
    EXPECT_EQ(ReadIni("site.ini", "Main", "Name"), "north");
    EXPECT_EQ(ReadIni("site.ini", "Main", "Missing"), "");
    EXPECT_EQ(ReadIni("other.ini", "Main", "Port"), "");
    EXPECT_EQ(WriteIni("site.ini", "Main", "Empty", ""), 1);
    EXPECT_EQ(ReadIni("site.ini", "Main", "Empty"), "");
    // A file written by hand: blanks around names and values, other sections, comments.
    std::ofstream(dir_ / "data" / "ini" / "hand.ini")
        << "; note\r\n[ Other ]\r\nKey=no\r\n[Main]\r\n  Key =  spaced value \r\n";
    // Both sections hold this key, so the answer also shows that the right section was searched.
    // The blanks and the carriage return around the value are gone.
    EXPECT_EQ(ReadIni("hand.ini", "MAIN", "key"), "spaced value");
    EXPECT_EQ(WriteIni("hand.ini", "Main", "New", "1"), 1);
    // Adding an entry must leave the other sections of a hand-written file readable.
    EXPECT_EQ(ReadIni("hand.ini", "Other", "Key"), "no");
    EXPECT_EQ(ReadIni("hand.ini", "Main", "New"), "1");
}

TEST_F(SystemServiceTest, IniNamesThatLeaveTheFolderAreRefused) {
    for (const char* name : {"../escape.ini", "/tmp/x.ini", "a/b.ini", "a\\b.ini", ".hidden", ""}) {
        EXPECT_EQ(WriteIni(name, "S", "K", "v"), kIniEntryRefused) << name;
        EXPECT_EQ(ReadIni(name, "S", "K"), "") << name;
    }
    // A line break in the value would spill into a second line of the file, and a "]" would end
    // the section name early.
    EXPECT_EQ(WriteIni("ok.ini", "S", "K", "two\nlines"), kIniEntryRefused);
    EXPECT_EQ(WriteIni("ok.ini", "S]", "K", "v"), kIniEntryRefused);
    // This is where "../escape.ini" would land, counted from the ini folder.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data" / "escape.ini"));
}

TEST_F(SystemServiceTest, IniWriteThatWouldNotReadBackIsRefusedAndLeavesTheFileAlone) {
    ASSERT_EQ(WriteIni("site.ini", "Main", "Port", "8123"), 1);
    const auto path = dir_ / "data" / "ini" / "site.ini";
    auto content = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = content();
    struct Case {
        const char *section, *key, *value;
    } refused[] = {
        {"Main", "[k", "v]"},                       // the line would read as a section
        {"s ", "k", "v"},                           // a section name with blanks at its end
        {" s", "k", "v"},     {"Main", " k", "v"},  // a key with blanks at its ends
        {"Main", "k ", "v"},  {"Main", "k", " v"},  // a value with blanks at its ends
        {"Main", "k", "v\t"},
    };
    // "[k" and "v]" would be stored as "[k=v]", which looks like a section line. Blanks at the
    // ends are trimmed on reading, so " v" would come back as "v". Each write is sent twice, so
    // the refusal must also hold on a repeat.
    for (const Case& c : refused) {
        for (int twice = 0; twice < 2; ++twice)
            EXPECT_EQ(WriteIni("site.ini", c.section, c.key, c.value), kIniEntryRefused)
                << c.section << "|" << c.key << "|" << c.value;
    }
    EXPECT_EQ(before, content());
    // Brackets that leave the line an entry are kept as written.
    Case accepted[] = {{"Main", "[k", "v"}, {"Main", "a[b", "c]"}, {"Main", "k", "[v]"}};
    // "[k=v" has no closing bracket, and "a[b=c]" and "k=[v]" do not begin with one, so none of
    // them can pass for a section.
    for (const Case& c : accepted) {
        EXPECT_EQ(WriteIni("site.ini", c.section, c.key, c.value), 1) << c.key;
        EXPECT_EQ(ReadIni("site.ini", c.section, c.key), c.value) << c.key;
    }
}

TEST_F(SystemServiceTest, IniValueTheReadCannotCarryWholeIsRefusedAndTheStoredOneKept) {
    const std::string longest(1023, 'x');  // the read reply's 1024 bytes with the NUL
    ASSERT_EQ(WriteIni("big.ini", "S", "K", longest), 1);
    EXPECT_EQ(ReadIni("big.ini", "S", "K"), longest);
    // 1024 characters need 1025 bytes with the NUL, one more than a reply holds.
    for (size_t size : {1024u, 1500u, 70000u})
        EXPECT_EQ(WriteIni("big.ini", "S", "K", std::string(size, 'y')), kIniEntryRefused) << size;
    EXPECT_EQ(WriteIni("big.ini", "S", "New", std::string(1024, 'z')), kIniEntryRefused);
    // After the restart the values must come from disk, not from the first server's memory.
    server_.reset();
    StartServer();
    EXPECT_EQ(ReadIni("big.ini", "S", "K"), longest);
    EXPECT_EQ(ReadIni("big.ini", "S", "New"), "");
    // A longer value only a hand-written file can hold reads cut to the limit.
    std::ofstream(dir_ / "data" / "ini" / "hand.ini")
        << "[S]\nK=" << std::string(1500, 'h') << "\n";
    EXPECT_EQ(ReadIni("hand.ini", "S", "K"), std::string(1023, 'h'));
}

TEST_F(SystemServiceTest, StateQueryFollowsTheStoredFlag) {
    // With no flag stored the status is 1. Writing the flag changes the answer of the running
    // server, with no restart.
    auto state = [this] { return Connect()->Call(RequestHead(4, 23)); };
    Head h = state();
    EXPECT_EQ(h.kind, 16);
    EXPECT_EQ(h.status, 1);
    ASSERT_EQ(WriteIni(kStateIniFile, kStateIniSection, kStateIniKey, "1"), 1);
    EXPECT_EQ(state().status, kStateFlag);
    ASSERT_EQ(WriteIni(kStateIniFile, kStateIniSection, kStateIniKey, "0"), 1);
    EXPECT_EQ(state().status, 1);
}

TEST_F(SystemServiceTest, FilesAreServedFromTheFilesFolderOnly) {
    std::filesystem::create_directories(files() / "skins");
    std::ofstream(files() / "readme.txt") << "hello";
    std::ofstream(files() / "skins" / "blue.zip") << "zipdata";
    std::ofstream(files() / "empty.bin");
    // The file really exists one level above the served folder, so the refusals below cannot be
    // put down to a missing file. The link reaches the same file under a name that looks harmless.
    std::ofstream(dir_ / "data" / "secret.txt") << "secret";
    std::filesystem::create_symlink(dir_ / "data" / "secret.txt", files() / "link.txt");

    struct Case {
        std::string name;
        int32_t status;
        std::string content;
    };
    // Both slashes separate folders. A missing file, an empty one and a refused name each have
    // their own status, and an empty file is not sent as zero bytes of content.
    const Case cases[] = {
        {"readme.txt", 1, "hello"},
        {"skins\\blue.zip", 1, "zipdata"},
        {"skins/blue.zip", 1, "zipdata"},
        {"missing.txt", kNoSuchFile, ""},
        {"empty.bin", kFileEmpty, ""},
        {"../secret.txt", kFileNameRefused, ""},
        {"skins\\..\\..\\secret.txt", kFileNameRefused, ""},
        {"/etc/passwd", kFileNameRefused, ""},
        {"\\etc\\passwd", kFileNameRefused, ""},
        {"C:\\boot.ini", kFileNameRefused, ""},
        {"skins//blue.zip", kFileNameRefused, ""},
        {"link.txt", kFileNameRefused, ""},
        {"", kFileNameRefused, ""},
    };
    for (const Case& k : cases) {
        auto c = Connect();
        Head h = c->Call(FileRequest(k.name));
        EXPECT_EQ(h.kind, 16) << k.name;
        EXPECT_EQ(h.status, k.status) << k.name;
        // Content is expected only after status 1; the other replies are checked by their head
        // alone.
        if (h.status == 1) {
            std::string content;
            ASSERT_TRUE(c->ReadCounted(content));
            EXPECT_EQ(content, k.content);
        }
    }
}

TEST_F(SystemServiceTest, RegistrationChecksItsTexts) {
    EXPECT_EQ(Connect()->Call(RegisterRequest("OM1", "10.0.0.1", "north site")).status, 1);
    // Registering the same first two texts again is accepted. Each refused request below spoils
    // one text: a first of one letter, a second that is a bare number, an empty third.
    EXPECT_EQ(Connect()->Call(RegisterRequest("OM1", "10.0.0.1", "again")).status, 1);
    EXPECT_EQ(Connect()->Call(RegisterRequest("O", "10.0.0.1", "x")).status, kRegistrationRefused);
    EXPECT_EQ(Connect()->Call(RegisterRequest("OM1", "1234", "x")).status, kRegistrationRefused);
    EXPECT_EQ(Connect()->Call(RegisterRequest("OM1", "10.0.0.1", "")).status, kRegistrationRefused);
}

}  // namespace
}  // namespace standins::test
