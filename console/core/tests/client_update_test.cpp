// The login's update check: version comparison, the offer read from the web service, offers
// whose texts could change the updater's command refused, and the updater started by argument.
#include <gtest/gtest.h>

#include "console/core/client_update.h"
#include "console/data/key_properties.h"
#include "login_fixture.h"

namespace {

TEST(ClientVersionTest, NewerOnlyWhenAPartIsLarger) {
    // Versions are compared part by part as numbers, so "2.10" exceeds "2.9". A missing or empty
    // part counts as 0: "1..2" reads as 1.0.2 and beats "1.0.1". Letters after the digits are
    // ignored, which makes "2.0a" equal to "2.0", and the long run of nines must rank above 1
    // instead of wrapping around.
    const struct {
        const char* offered;
        const char* installed;
        bool newer;
    } cases[] = {
        {"2.0.1", "2.0", true},
        {"2.0", "2.0.0", false},
        {"2.0.0", "2.0", false},
        {"2.10", "2.9", true},
        {"2.9", "2.10", false},
        {"3", "2.99.99", true},
        {"1.5", "", true},
        {"", "", false},
        {"0", "", false},
        {"2.0a", "2.0", false},
        {"2.1a", "2.0", true},
        {"x", "0", false},
        {"1..2", "1.0.1", true},
        {"99999999999999999999999", "1", true},
        {"1.2", "1.2.0.0.0.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(c.offered, c.installed), c.newer)
            << c.offered << " vs " << c.installed;
}

TEST(ClientUpdateOfferTest, LastItemWinsAndMissingValuesDefault) {
    const std::string body =
        "<?xml version=\"1.0\"?><root><ver_item><i version=\"1.0\" name=\"a.zip\" size=\"10\"/>"
        "<i version=\"2.0\" name=\"b.zip\"/></ver_item></root>";
    ClientUpdateOffer offer;
    ASSERT_TRUE(ParseClientUpdateOffer(body.data(), body.size(), offer));
    EXPECT_EQ(offer.version, "2.0");
    EXPECT_EQ(offer.name, "b.zip");
    // The second item has no size, and the first item's "10" must not be carried over to it.
    EXPECT_EQ(offer.size, "0");
    for (const std::string bad : {"", "<root>", "<other><ver_item/></other>", "<root/>"}) {
        EXPECT_FALSE(ParseClientUpdateOffer(bad.data(), bad.size(), offer)) << bad;
    }
    const std::string none = "<root><ver_item/></root>";
    // "<root/>" was refused above, but an empty ver_item counts as a valid reply that offers
    // nothing. Its version becomes "0", which is not newer than "1.0", so no update follows.
    ASSERT_TRUE(ParseClientUpdateOffer(none.data(), none.size(), offer));
    EXPECT_EQ(offer.version, "0");
    EXPECT_FALSE(IsNewerVersion(offer.version, "1.0"));
}

TEST(ClientUpdateOfferTest, HostileTextsAreNoUpdate) {
    // The name ends up in the download address and the values in the updater's arguments, which
    // explains the rules: "a.zip&x=1" would add a parameter, "-x" would read as an option, and
    // "../../bin/sh" names a path. None of the three values may be empty, while the hyphen inside
    // "client-2.0.1.zip" is allowed.
    const struct {
        const char* version;
        const char* name;
        const char* size;
        bool ok;
    } cases[] = {
        {"2.0.1", "client-2.0.1.zip", "1024", true},
        {"2.0;rm -rf ~", "a.zip", "1", false},
        {"2.0", "a.zip", "1 && reboot", false},
        {"2.0", "../../bin/sh", "1", false},
        {"2.0", "a b.zip", "1", false},
        {"2.0", "a.zip&x=1", "1", false},
        {"2.0", "-x", "1", false},
        {"2.0", "..", "1", false},
        {"2.0", "", "1", false},
        {"", "a.zip", "1", false},
        {"2.0", "a.zip", "", false},
    };
    for (const auto& c : cases) {
        ClientUpdateOffer offer{c.version, c.name, c.size};
        EXPECT_EQ(IsAcceptableOffer(offer), c.ok) << c.version << " " << c.name << " " << c.size;
    }
}

TEST(ClientUpdateOfferTest, UpdaterGetsOneArgumentPerValue) {
    ClientUpdateOffer offer{"2.0.1", "client.zip", "1024"};
    EXPECT_EQ(
        MakeUpdaterArguments("TarvexEx", offer, "10.0.0.5", "8121"),
        (std::vector<std::string>{
            "TarvexEx", "2.0.1",
            "http://10.0.0.5:8121/download_client_update_file.cud?version=2.0.1&name=client.zip",
            "1024", "Force"}));
}

class ClientUpdateCheckTest : public LoginFixture {
protected:
    void Offer(const std::string& key, const std::string& version, const std::string& name,
               const std::string& size) {
        void* parent = nullptr;
        // ClientUpdate has to exist first because the next call names it as the parent. Its handle
        // is closed at once, since the properties go to the inner key.
        ASSERT_TRUE(CreateSubKeyPath(server, "ZQ_INI", "", "ClientUpdate", parent));
        CloseCTHandle(parent);
        void* handle = nullptr;
        ASSERT_TRUE(CreateSubKeyPath(server, "ZQ_INI", "ClientUpdate", key, handle));
        for (const auto& [prop, value] :
             {std::pair{"version", version}, {"name", name}, {"size", size}}) {
            vorn::VariableData data(value.c_str());
            ASSERT_TRUE(PutKeyProperty(handle, prop, data));
        }
        CloseCTHandle(handle);
    }
    // Clears what the previous call recorded, so one test can check repeatedly. The starter
    // callback stores the arguments and answers true, so a started updater shows up in started_
    // and no program is run.
    UpdateCheckResult Check(const std::string& installed) {
        started_.clear();
        notices_ = 0;
        return RunClientUpdateCheck(
            server, std::to_string(webPort_), installed, "TarvexEx", [this] { ++notices_; },
            [this](const std::vector<std::string>& argv) {
                started_ = argv;
                return true;
            });
    }
    std::vector<std::string> started_;
    int notices_ = 0;
};

TEST_F(ClientUpdateCheckTest, NoOfferNoUpdate) {
    UpdateCheckResult r = Check("1.0");
    // The reply could be read, so offerRead is set although nothing was on offer.
    EXPECT_TRUE(r.offerRead);
    EXPECT_FALSE(r.newer);
    EXPECT_FALSE(r.updaterStarted);
    EXPECT_EQ(notices_, 0);
}

TEST_F(ClientUpdateCheckTest, NewerOfferStartsTheUpdater) {
    Offer("a", "2.0.1", "client.zip", "2048");
    UpdateCheckResult r = Check("2.0");
    EXPECT_TRUE(r.newer);
    EXPECT_TRUE(r.updaterStarted);
    EXPECT_EQ(notices_, 1);
    ASSERT_EQ(started_.size(), 5u);
    EXPECT_EQ(started_[1], "2.0.1");
    EXPECT_EQ(started_[3], "2048");
    // This second call empties started_, so it has to follow the checks on the arguments above.
    EXPECT_FALSE(Check("2.0.1").updaterStarted) << "the same version is not newer";
}

TEST_F(ClientUpdateCheckTest, HostileOfferIsRefusedWithoutNotice) {
    Offer("a", "9.9", "x.zip;reboot", "1");
    UpdateCheckResult r = Check("1.0");
    // 9.9 does exceed 1.0, so newer is set together with refused; the ";" in the name then stops
    // the offer before the notice.
    EXPECT_TRUE(r.newer);
    EXPECT_TRUE(r.refused);
    EXPECT_FALSE(r.updaterStarted);
    EXPECT_TRUE(started_.empty());
    EXPECT_EQ(notices_, 0);
}

TEST_F(ClientUpdateCheckTest, UnusableRepliesAreNoUpdate) {
    for (auto kind : {standins::FaultKind::HttpError, standins::FaultKind::BadXml,
                      standins::FaultKind::CutBody, standins::FaultKind::CloseConnection}) {
        // A newer, acceptable offer is in place on each pass, so the faulty reply is what keeps
        // the updater from starting.
        Offer("a", "9.9", "x.zip", "1");
        standins::WebFault fault;
        fault.kind = kind;
        fault.match = "get_client_update_info.cud";
        web_->InjectFault(fault);
        UpdateCheckResult r = Check("1.0");
        EXPECT_FALSE(r.updaterStarted) << static_cast<int>(kind);
    }
}

}  // namespace
