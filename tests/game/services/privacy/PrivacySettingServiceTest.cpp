// Privacy rules and answers: the popup visibility flags from region groups and parameters, the
// stored answers, the data-sharing choice as the SDKs receive it, the GDPR time-zone test and
// the mails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/LogCapture.h"
#include "game/services/AdServicesFixture.h"
#include "game/services/privacy/GDPRService.h"
#include "game/services/privacy/PrivacySettingParamService.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/privacy/RegionService.h"
#include "platform/url/Url.h"

namespace {

using namespace ads_services_test;
namespace sdk = platform::sdk;

class PrivacySettingServiceTest : public AdServicesTest {
protected:
    static PrivacySettingService& Privacy() { return Singleton<PrivacySettingService>::I(); }
    // Gives direct access to the stored answers, so a test can plant a choice without the
    // service's setters and the SDK calls they may make.
    static PlayerPrivacySettingDTO& Answers() { return *Db().Player.PlayerPrivacySetting.Value(); }

    // The shipped kind of rules: GDPR in Germany, CCPA in California, COPPA in the US.
    void UseRegionRules() {
        // Patterns are country_region, separated by commas, with * for every region: DE_BY falls
        // under DE_*, while US_NY misses US_CA but matches US_*. The rules go into the remote
        // tables, so this has to run before StartServices loads them.
        AddRegionIn(remoteGame_, "gdpr", "DE_*,FR_*");
        AddRegionIn(remoteGame_, "ccpa", "US_CA");
        AddRegionIn(remoteGame_, "coppa", "US_*");
        for (const char* p : {"gdpr_enable", "ccpa_enable", "coppa_enable", "do_not_sell_enable",
                              "account_delete_popup_is_show", "do_not_sell_popup_is_show",
                              "age_verify_optin_popup_is_show", "age_verify_optout_popup_is_show"})
            SetPrivacyParamIn(remoteGame_, p, "1");
    }

    // The sharing state the SDKs were last given.
    struct SdkSharing {
        // An empty optional means the SDK was never told, which differs from being told false.
        // Event submission is a plain bool and cannot show that difference.
        std::optional<bool> consent, doNotSell, crash, analytics, tenjinIn, adIdTracking;
        bool submission;
    };
    static SdkSharing Sharing() {
        // The values fill the struct by position, so their order must stay that of the fields
        // above.
        return {sdk::ads().hasUserConsent(),
                sdk::ads().doNotSell(),
                sdk::appPlatform().crashCollection(),
                sdk::appPlatform().analyticsCollection(),
                sdk::Attribution::instance(kTenjinKey).optedIn(),
                sdk::gameAnalytics().advertisingIdTracking(),
                sdk::gameAnalytics().eventSubmission()};
    }
    // Checks that all seven settings agree on one choice. An empty optional equals neither true
    // nor false, so an SDK that was never told fails in both directions. Do-not-sell is the one
    // setting that carries the opposite value.
    static void ExpectSharing(bool share, const char* what) {
        const SdkSharing s = Sharing();
        EXPECT_EQ(s.consent, share) << what;
        EXPECT_EQ(s.doNotSell, !share) << what;
        EXPECT_EQ(s.crash, share) << what;
        EXPECT_EQ(s.analytics, share) << what;
        EXPECT_EQ(s.tenjinIn, share) << what;
        EXPECT_EQ(s.adIdTracking, share) << what;
        EXPECT_EQ(s.submission, share) << what;
    }

    // The names of the SDK calls that carry the sharing choice, in the order they were made.
    static std::vector<std::string> SharingCalls() {
        // The recorder also holds unrelated calls, such as SDK starts. Filtering by name keeps the
        // order and the repeats, so comparing the result with a list also catches a call made
        // twice.
        std::vector<std::string> names;
        for (const auto& c : sdk::recorder().calls()) {
            for (const char* n :
                 {"ads.setHasUserConsent", "ads.setDoNotSell", "appPlatform.setCrashCollectionEnabled",
                  "appPlatform.setAnalyticsCollectionEnabled", "attribution.optIn", "attribution.optOut",
                  "gameAnalytics.setAdvertisingIdTracking", "gameAnalytics.setEnabledEventSubmission"})
                if (c.name == n) names.push_back(c.name);
        }
        return names;
    }
};

TEST_F(PrivacySettingServiceTest, VisibilityFlagsFollowRegionGroupsAndParameters) {
    UseRegionRules();
    ASSERT_TRUE(StartServices());
    struct Case {
        const char* country;
        const char* region;
        bool accountDelete, doNotSell, ageOptin, ageOptout;
    };
    // US_CA is in both the ccpa and coppa groups and shows all four popups, while US_NY is only in
    // coppa and shows just the two age popups. DE_BY gets account deletion and do-not-sell through
    // gdpr. JP_13 and the empty region match no group, and neither does lower-case de, because
    // codes are compared with their case.
    const Case cases[] = {
        {"DE", "BY", true, true, false, false}, {"US", "CA", true, true, true, true},
        {"US", "NY", false, false, true, true}, {"JP", "13", false, false, false, false},
        {"", "", false, false, false, false},   {"de", "BY", false, false, false, false},
    };
    for (const Case& c : cases) {
        // Init can be repeated on the same service; each call replaces the flags of the region
        // before.
        Privacy().Init(c.country, c.region);
        const std::string at = std::string(c.country) + "_" + c.region;
        EXPECT_EQ(Privacy().IsShowAccountDelete(), c.accountDelete) << at;
        EXPECT_EQ(Privacy().IsShowDoNotSell(), c.doNotSell) << at;
        EXPECT_EQ(Privacy().IsShowAgeVerifyOptin(), c.ageOptin) << at;
        EXPECT_EQ(Privacy().IsShowAgeVerifyOptout(), c.ageOptout) << at;
    }

    // A law switched off hides its popups; a force flag shows one everywhere.
    SetPrivacyParam("gdpr_enable", "0");
    Privacy().Init("DE", "BY");
    EXPECT_FALSE(Privacy().IsShowAccountDelete());
    SetPrivacyParam("do_not_sell_popup_is_show_force", "1");
    // JP_13 belongs to no group, so only the force flag can show this popup. Account deletion
    // stays hidden, as the flag covers its own popup alone.
    Privacy().Init("JP", "13");
    EXPECT_TRUE(Privacy().IsShowDoNotSell());
    EXPECT_FALSE(Privacy().IsShowAccountDelete());
}

TEST_F(PrivacySettingServiceTest, DetectedRegionDrivesTheFlagsAtStartUp) {
    UseRegionRules();
    // The reply must be in place before StartServices, because the region look-up is part of the
    // start-up. The test never calls Init itself, so the flags come from the detected US_CA.
    geoReply(R"({"c":"US","r":"CA"})");
    ASSERT_TRUE(StartServices());
    EXPECT_EQ(Singleton<RegionService>::I().CountryCode, "US");
    EXPECT_TRUE(Privacy().IsShowAgeVerifyOptin());
    EXPECT_TRUE(Privacy().IsShowDoNotSell());
}

TEST_F(PrivacySettingServiceTest, AgesAreStoredOnlyWhenPositiveAndCheckedAgainstTheMinimum) {
    ASSERT_TRUE(StartServices());
    EXPECT_TRUE(Privacy().SetAge(1)) << "no minimum: every positive age is valid";
    SetPrivacyParam("age_verify_min", "13");
    // Zero and negative ages are refused and leave the earlier 1 in place.
    EXPECT_FALSE(Privacy().SetAge(0));
    EXPECT_FALSE(Privacy().SetAge(-4));
    EXPECT_EQ(Privacy().CurrentAge(), 1);
    // Having an age and having a valid one are separate questions: with a minimum of 13, an age of
    // 12 is set but not valid. The minimum is inclusive, so 13 passes.
    EXPECT_FALSE(Privacy().SetAge(12));
    EXPECT_TRUE(Privacy().IsSetAge());
    EXPECT_FALSE(Privacy().IsVaildAge());
    EXPECT_TRUE(Privacy().SetAge(13));
    EXPECT_TRUE(Privacy().IsVaildAge());
    Privacy().SetShownPrivacyPopupVersion(3);

    // A second model read from the database shows that the answers were saved and do not live only
    // in the shared model's memory.
    DBModel stored;
    ASSERT_TRUE(stored.Player.CacheFromDB());
    EXPECT_EQ(stored.Player.PlayerPrivacySetting.Value()->Age, 13);
    EXPECT_EQ(stored.Player.PlayerPrivacySetting.Value()->ShownPrivacyPopupVersion, 3);
}

TEST_F(PrivacySettingServiceTest, DoNotSellReachesTheSdksInOrderOnlyWhenEnabled) {
    ASSERT_TRUE(StartServices());
    SetPrivacyParam("do_not_sell_enable", "0");
    // Drops the calls made during start-up, so that the lists below hold only what the setter
    // causes.
    sdk::recorder().clear();
    Privacy().SetIsDoNotSellOrShare(true);
    EXPECT_TRUE(Privacy().IsDoNotSell());
    EXPECT_TRUE(SharingCalls().empty()) << "stored, no SDK told";

    SetPrivacyParam("do_not_sell_enable", "1");
    Privacy().SetIsDoNotSellOrShare(true);
    // Equality with the whole list fixes the order and also that each SDK call is made once.
    // Attribution is told by optOut here, as sharing is withheld.
    EXPECT_EQ(SharingCalls(),
              (std::vector<std::string>{
                  "ads.setHasUserConsent", "ads.setDoNotSell", "appPlatform.setCrashCollectionEnabled",
                  "appPlatform.setAnalyticsCollectionEnabled", "attribution.optOut",
                  "gameAnalytics.setAdvertisingIdTracking", "gameAnalytics.setEnabledEventSubmission"}));
    ExpectSharing(false, "do-not-sell chosen");
    Privacy().SetIsDoNotSellOrShare(false);
    ExpectSharing(true, "do-not-sell lifted");

    SetPrivacyParam("do_not_sell_cannot_play", "1");
    // The block needs both the parameter and the choice: the choice was lifted just above, so play
    // is still allowed until it is made again.
    EXPECT_FALSE(Privacy().IsPlayDisableByShareMyData());
    Privacy().SetIsDoNotSellOrShare(true);
    EXPECT_TRUE(Privacy().IsPlayDisableByShareMyData());
    DBModel stored;
    ASSERT_TRUE(stored.Player.CacheFromDB());
    EXPECT_TRUE(stored.Player.PlayerPrivacySetting.Value()->IsDoNotSell);
}

// One profile left by an earlier launch, with the sharing state the SDKs should end up with. In
// the cases below, share is true only when shareMyData is on and doNotSell is off. The name also
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct StoredChoice {
    const char* name;
    bool doNotSell;
    bool shareMyData;
    const char* doNotSellEnable;
    bool share;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// StoredChoice. Without it, a failure would print the struct as raw bytes.
void PrintTo(const StoredChoice& c, std::ostream* os) {
    *os << c.name;
}

class StoredChoicesTest : public PrivacySettingServiceTest,
                          public ::testing::WithParamInterface<StoredChoice> {};

TEST_P(StoredChoicesTest, ReachTheSdksOnceTheLaunchPassesThemOn) {
    const StoredChoice& c = GetParam();
    // The parameter and the stored profile are both set before StartServices, so that the start-up
    // already meets them.
    SetPrivacyParamIn(remoteGame_, "do_not_sell_enable", c.doNotSellEnable);
    // A profile from an earlier launch.
    Info().MasterEnv = "prd";
    Info().UserId = "11111111-2222-4333-8444-555555555555";
    Info().IsShareMyData = c.shareMyData;
    Answers().IsDoNotSell = c.doNotSell;
    ASSERT_TRUE(StartServices());
    // Setting up the services and passing the choice on are separate steps: the SDKs hear nothing
    // until ApplyLaunchShareMyData is called.
    EXPECT_TRUE(SharingCalls().empty()) << "the services' set-up tells no SDK";
    Privacy().ApplyLaunchShareMyData(true);
    ExpectSharing(c.share, c.name);
    EXPECT_EQ(Privacy().IsShareMyData(), c.share);
}

// In a GDPR region before the player has answered, the stored switch (on by default) is no
// consent: no SDK is told to share, while a withheld share is still passed on.
TEST_F(PrivacySettingServiceTest, BeforeAnAnswerTheLaunchTellsNoSdkToShare) {
    Info().MasterEnv = "prd";
    Info().UserId = "11111111-2222-4333-8444-555555555555";
    Info().IsShareMyData = true;
    ASSERT_TRUE(StartServices());
    Privacy().ApplyLaunchShareMyData(false);
    EXPECT_TRUE(SharingCalls().empty());
    // The empty optional confirms that consent was never sent, not even as false.
    EXPECT_EQ(sdk::ads().hasUserConsent(), std::nullopt);

    Info().IsShareMyData = false;
    // The argument is still false, yet this time the SDKs are told, because the stored switch is
    // off.
    Privacy().ApplyLaunchShareMyData(false);
    ExpectSharing(false, "sharing switched off before");
}

// DoNotSellChosenButNotInForce marks a difference from the setter. With do_not_sell_enable at 0,
// SetIsDoNotSellOrShare tells no SDK, but at launch the stored choice still withholds sharing.
// GdprDataSharingOff reaches the same result through the player's switch alone. The last argument
// turns each name into the test's suffix in place of an index.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredChoicesTest,
    ::testing::Values(StoredChoice{"NothingWithheld", false, true, "1", true},
                      StoredChoice{"DoNotSellChosen", true, true, "1", false},
                      StoredChoice{"DoNotSellChosenButNotInForce", true, true, "0", false},
                      StoredChoice{"GdprDataSharingOff", false, false, "0", false}),
    [](const ::testing::TestParamInfo<StoredChoice>& info) { return std::string(info.param.name); });

// Looks only at the state after ApplyShareMyData, in both directions, and leaves open how many
// calls led to it.
TEST_F(PrivacySettingServiceTest, DataSharingChangeIsPassedOnThroughApplyShareMyData) {
    ASSERT_TRUE(StartServices());
    Service::Player()->SetShareMyData(false);
    Privacy().ApplyShareMyData();
    ExpectSharing(false, "sharing switched off");
    Service::Player()->SetShareMyData(true);
    Privacy().ApplyShareMyData();
    ExpectSharing(true, "sharing switched on");
}

TEST_F(PrivacySettingServiceTest, DataSharingChoiceReachesTheSdksWhenItChanges) {
    ASSERT_TRUE(StartServices());
    sdk::recorder().clear();
    // No ApplyShareMyData follows: the player service's setter alone has to bring the change to
    // the SDKs, in the same order as a do-not-sell choice.
    Service::Player()->SetShareMyData(false);
    EXPECT_EQ(SharingCalls(),
              (std::vector<std::string>{
                  "ads.setHasUserConsent", "ads.setDoNotSell", "appPlatform.setCrashCollectionEnabled",
                  "appPlatform.setAnalyticsCollectionEnabled", "attribution.optOut",
                  "gameAnalytics.setAdvertisingIdTracking", "gameAnalytics.setEnabledEventSubmission"}));
    ExpectSharing(false, "sharing switched off");
    Service::Player()->SetShareMyData(true);
    ExpectSharing(true, "sharing switched on");
}

TEST_F(PrivacySettingServiceTest, MailsFillTheirPlaceholdersAndAreEncoded) {
    SetPrivacyParamIn(remoteGame_, "cs_mail_address", "support@example.test");
    SetPrivacyParamIn(remoteGame_, "cs_mail_subject", "Contact ({bundle_id})");
    // The body covers a placeholder used twice, line breaks and an ampersand, each of which has to
    // survive in the finished URL.
    SetPrivacyParamIn(remoteGame_, "cs_mail_body", "OS: {os_name}\nUser: {user_id} & {user_id}\nAd: {idfa}");
    ASSERT_TRUE(StartServices());
    // The record is shared by the process, so it is emptied for the count of one below to mean
    // this mail.
    platform::Url::clearRecord();
    Privacy().OpenContactUsMailer();
    ASSERT_EQ(platform::Url::record().size(), 1u);
    const std::string user = Info().UserId;
    // Placeholders are filled first and the text is encoded afterwards. The ampersand becomes %26,
    // since a bare one would begin a new field of the mail URL; the line break becomes %0A and the
    // brackets %28 and %29. The address itself stays as written.
    EXPECT_EQ(platform::Url::record()[0].url,
              "mailto:support@example.test?subject=Contact%20%28com.voltkin.race%29&body=OS%3A%20TestOS%201%"
              "0AUser%3A%20" +
                  user + "%20%26%20" + user + "%0AAd%3A%20adid-0001");
    EXPECT_TRUE(platform::Url::record()[0].accepted);
    EXPECT_EQ(Privacy().GetAccountDataDeletionRequestID(), user);

    // The GDPR service's own mail fills neither the bundle id nor the user id.
    EXPECT_EQ(GDPRService::BuildMailUrl("a@b.test", "{bundle_id}", "{model} {app_version} {user_id}"),
              "mailto:a@b.test?subject=%7Bbundle_id%7D&body=Model%20X%201.0.0%20%7Buser_id%7D");
}

TEST_F(PrivacySettingServiceTest, GdprTimeZoneIsAnExactMatchOfTheList) {
    struct Case {
        const char* zone;
        bool gdpr;
    };
    // The name must equal a list entry, case included: Europe/Berlin matches and europe/berlin
    // does not. Being in Europe is not the test, since Asia/Famagusta is listed and Europe/Kiev is
    // not.
    const Case cases[] = {{"Europe/Berlin", true},  {"Atlantic/Canary", true}, {"Europe/Riga", true},
                          {"Asia/Famagusta", true}, {"Europe/Kiev", false},    {"europe/berlin", false},
                          {"UTC", false},           {"Asia/Tokyo", false}};
    for (const Case& c : cases) {
        platform::DeviceConfig device;
        device.timeZoneId = c.zone;
        platform::Device::configure(device);
        // Capture begins before the service is built, so the zone's log line is caught whether the
        // constructor or the query writes it.
        LogCapture log;
        GDPRService gdpr;
        EXPECT_EQ(gdpr.IsGDPRTimeZone(), c.gdpr) << c.zone;
        EXPECT_NE(log.Take().find(std::string("timeZoneName[") + c.zone + "]"), std::string::npos);
        // The list does not depend on the device, so its length is the same for each zone.
        EXPECT_EQ(gdpr.GDPRTimeZoneNames().size(), 37u);
    }
}

TEST(PrivacySettingParams, TextsReadAsNumbersAndFlags) {
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
    };
    // The whole text must be a number, apart from spaces around it: " 13 " gives 13, but 1.5 gives
    // 0 and not 1. A value beyond the range of int, such as 99999999999, also gives 0 and is not
    // clamped. As a flag, anything but 0 is on, so -3 is true, while the word true reads as 0 and
    // is off.
    const Case cases[] = {{"1", 1, true},     {"2", 2, true},           {"0", 0, false},  {"true", 0, false},
                          {" 13 ", 13, true}, {"+5", 5, true},          {"-3", -3, true}, {"1.5", 0, false},
                          {"", 0, false},     {"99999999999", 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PrivacySettingParamService::ParseInt(c.text), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(PrivacySettingParamService::ParseInt(c.text) != 0, c.asBool) << '"' << c.text << '"';
    }
    EXPECT_FLOAT_EQ(PrivacySettingParamService::ParseFloat("0.5"), 0.5f);
    EXPECT_FLOAT_EQ(PrivacySettingParamService::ParseFloat("x"), 0.0f);
    // The text nan must not become a NaN, which compares unequal to everything, itself included;
    // it falls back to 0 like other unusable text.
    EXPECT_FLOAT_EQ(PrivacySettingParamService::ParseFloat("nan"), 0.0f);
}

}  // namespace
