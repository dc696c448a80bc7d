// The ads mediation: the mediator's walks over scripted providers (list order for queries, priority for
// shows, equal priorities in list order, late initialisation, nothing at all when nothing is loaded) and
// its analytics events; the AdMob provider over a client the test controls (results delivered a frame
// or more after the close, the next ad loading at once, retries after 30 s and 45 s once the network is
// back, the bottom banner); the desktop, which never shows an ad; and the stand-in ads of --ads demo,
// watched and closed early through the real input path, with the analytics log file.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/DesktopAdsClient.h"
#include "engine/platform/ScriptedAdsClient.h"
#include "game/services/AdMobAdsProvider.h"
#include "game/services/AdsManager.h"
#include "game/ui/LocalisedLabel.h"
#include "support/GameHarness.h"

namespace velvoria {
namespace {

using AdsMediator::AdMobAdsProvider;
using AdsMediator::AdsManager;
using AdsMediator::IAdsProvider;

// Analytics kept in memory.
class Events : public engine::AnalyticsSink {
 public:
  std::vector<std::string> events;
  // Only named events are kept; the level calls below are dropped, so a test can compare the whole
  // list with the ad events it expects. The view is copied into a string because its text may not
  // outlive the call.
  void LogEvent(std::string_view name) override { events.emplace_back(name); }
  void LogLevelStart(int) override {}
  void LogLevelComplete(int) override {}
  void LogLevelFail(int) override {}
  void LogLevelQuit(int) override {}
};

// A provider whose answers the test sets and whose calls it counts.
class FakeProvider : public IAdsProvider {
 public:
  // Passing false makes a provider that still has to be initialised, for testing how the mediator
  // treats latecomers.
  explicit FakeProvider(std::string n, bool initialised = true)
      : name(std::move(n)), initialised_(initialised) {}
  std::string name;
  bool videoLoaded = false, rewardedLoaded = false, bannerLoaded = false, topLoaded = false;
  // Both close calls share one counter, so closing the two banners on one provider adds 2.
  int initialisations = 0, videoShows = 0, rewardedShows = 0, bannerShows = 0, topShows = 0, closes = 0;
  int videoPriority = 0, rewardedPriority = 0, bannerPriority = 0, topPriority = 0;
  std::function<void()> lastVideoCallback;

  bool IsInitialized() const override { return initialised_; }
  int TopBannerPriority() const override { return topPriority; }
  void SetTopBannerPriority(int p) override { topPriority = p; }
  int BottomBannerPriority() const override { return bannerPriority; }
  void SetBottomBannerPriority(int p) override { bannerPriority = p; }
  int VideoPriority() const override { return videoPriority; }
  void SetVideoPriority(int p) override { videoPriority = p; }
  int RewardedVideoPriority() const override { return rewardedPriority; }
  void SetRewardedVideoPriority(int p) override { rewardedPriority = p; }
  // Takes effect at once, so the very next query finds the provider initialised.
  void Initialize() override {
    ++initialisations;
    initialised_ = true;
  }
  bool IsTopBannerLoaded() override { return topLoaded; }
  bool IsBottomBannerLoaded() override { return bannerLoaded; }
  bool IsTopBannerActive() override { return false; }
  bool IsBottomBannerActive() override { return bannerShows > 0; }
  bool IsVideoLoaded() override { return videoLoaded; }
  bool IsRewardedVideoLoaded() override { return rewardedLoaded; }
  void ShowTopBanner() override { ++topShows; }
  void ShowBottomBanner() override { ++bannerShows; }
  void CloseTopBanner() override { ++closes; }
  void CloseBottomBanner() override { ++closes; }
  // Keeps the callback without running it: an ad shown on this provider never closes by itself.
  void ShowVideo(std::function<void()> callback) override {
    ++videoShows;
    lastVideoCallback = std::move(callback);
  }
  void ShowRewardedVideo(std::function<void(bool)>) override { ++rewardedShows; }

 private:
  bool initialised_;
};

// The game's mediator with its own provider taken out, so only the test's providers answer.
struct Mediator {
  // Must be built after the harness, since the game creates the mediator. Taking the AdMob
  // provider out leaves the list empty, and pointing the analytics service at the in-memory events
  // lets a test read what the mediator sent. A constructor cannot use the ASSERT macros, so a
  // missing mediator is only noted here and the tests assert on it again.
  explicit Mediator(testing::GameHarness& game) {
    manager = AdsManager::Instance;
    EXPECT_NE(manager, nullptr);
    if (!manager) return;
    admob = manager->FindChildOfType<AdMobAdsProvider>();
    if (admob) manager->RemoveProvider(*admob);
    game.GetWorld().GetServices().analytics = &events;
  }
  AdsManager* manager = nullptr;
  AdMobAdsProvider* admob = nullptr;
  Events events;
};

// Puts providers straight into the static list, which skips the initialisation that AddProvider
// performs. The first query passes over `first`, which has no video, then initialises `late`
// without asking it and so answers false. The second query finds it ready and answers true, and
// the count staying at 1 shows that it is not initialised twice.
TEST(AdsTest, QueriesWalkTheListAndInitialiseLateProvidersWithoutAskingThem) {
  testing::GameHarness game;
  Mediator m(game);
  ASSERT_NE(m.manager, nullptr);
  FakeProvider first("first"), late("late", false);
  late.videoLoaded = true;
  AdsManager::providers.push_back(&first);  // as if added before it could initialise
  AdsManager::providers.push_back(&late);
  EXPECT_FALSE(m.manager->IsVideoLoaded()) << "the late provider is initialised now, not asked";
  EXPECT_EQ(late.initialisations, 1);
  EXPECT_TRUE(m.manager->IsVideoLoaded()) << "and answers from then on";
  EXPECT_EQ(late.initialisations, 1);

  FakeProvider added("added", false);
  m.manager->AddProvider(added);
  EXPECT_EQ(added.initialisations, 1) << "AddProvider initialises";
  m.manager->RemoveProvider(late);
  EXPECT_FALSE(m.manager->IsVideoLoaded());
  // The list holds plain pointers to these local objects, so they have to be taken out before the
  // test returns.
  m.manager->RemoveProvider(first);
  m.manager->RemoveProvider(added);
}

// The three fakes start with priority 0 and everything loaded but the top banner. That leaves list
// order to decide the first show and the banner, while the rewarded shows depend on the priorities
// set in between: c with 5 wins over b with 3, and b takes over once c has nothing loaded.
TEST(AdsTest, ShowsGoToTheFirstLoadedProviderByPriorityAndEqualOnesInListOrder) {
  testing::GameHarness game;
  Mediator m(game);
  ASSERT_NE(m.manager, nullptr);
  FakeProvider a("a"), b("b"), c("c");
  for (FakeProvider* p : {&a, &b, &c}) {
    p->videoLoaded = p->rewardedLoaded = p->bannerLoaded = true;
    m.manager->AddProvider(*p);
  }
  // Equal priorities: the one added first.
  m.manager->ShowVideo([] {});
  EXPECT_EQ(a.videoShows, 1);
  // A higher priority wins whatever the list order; one not loaded is passed over.
  c.rewardedPriority = 5;
  b.rewardedPriority = 3;
  m.manager->ShowRewardedVideo([](bool) {});
  EXPECT_EQ(c.rewardedShows, 1);
  c.rewardedLoaded = false;
  m.manager->ShowRewardedVideo([](bool) {});
  EXPECT_EQ(b.rewardedShows, 1);
  m.manager->ShowBottomBanner();
  EXPECT_EQ(a.bannerShows, 1);
  // One event per show, in the order of the calls. The second rewarded event comes from the show
  // that fell through to b, so the event does not tell which provider was used.
  EXPECT_EQ(m.events.events, (std::vector<std::string>{"QuarrowVideoShow", "QuarrowRewardedShow",
                                                       "QuarrowRewardedShow", "QuarrowBannerShow"}));
  m.manager->CloseBottomBanner();
  m.manager->CloseTopBanner();
  // Two close calls reach three providers each, whether or not they showed a banner: 2 x 3 = 6.
  EXPECT_EQ(a.closes + b.closes + c.closes, 6) << "closing goes to every provider";
  for (FakeProvider* p : {&a, &b, &c}) m.manager->RemoveProvider(*p);
}

// Both providers are initialised, but neither has a video, a rewarded video or a bottom banner to
// show. The one loaded top banner proves that the mediator does reach these providers, so the
// silence before it is not just an empty list.
TEST(AdsTest, WithNothingLoadedAShowDoesNothingAtAll) {
  testing::GameHarness game;
  Mediator m(game);
  ASSERT_NE(m.manager, nullptr);
  FakeProvider empty("empty"), topOnly("top");
  topOnly.topLoaded = true;
  m.manager->AddProvider(empty);
  m.manager->AddProvider(topOnly);
  bool called = false;
  m.manager->ShowVideo([&] { called = true; });
  m.manager->ShowRewardedVideo([&](bool) { called = true; });
  m.manager->ShowBottomBanner();
  // Gives a delayed callback several frames in which to arrive before the test concludes that
  // there is none.
  game.Frames(5);
  EXPECT_FALSE(called) << "the callback never runs";
  EXPECT_EQ(empty.videoShows + empty.rewardedShows + empty.bannerShows, 0);
  EXPECT_TRUE(m.events.events.empty()) << "and no event is sent";
  m.manager->ShowTopBanner();
  EXPECT_EQ(topOnly.topShows, 1);
  EXPECT_TRUE(m.events.events.empty()) << "the top banner sends none";
  m.manager->RemoveProvider(empty);
  m.manager->RemoveProvider(topOnly);
}

TEST(AdsTest, OneMediatorLivesForTheRunWithItsProviderAndItsPriorities) {
  testing::GameHarness game;
  AdsManager* manager = AdsManager::Instance;
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Parent(), &game.GetWorld().PersistentRoot());
  ASSERT_EQ(AdsManager::providers.size(), 1u);
  // The list stores the interface, so the cast also checks that the single entry is the AdMob
  // provider.
  auto* admob = dynamic_cast<AdMobAdsProvider*>(AdsManager::providers[0]);
  ASSERT_NE(admob, nullptr);
  EXPECT_TRUE(admob->IsInitialized());
  EXPECT_EQ(admob->BottomBannerPriority(), 1);
  EXPECT_EQ(admob->VideoPriority(), 1);
  EXPECT_EQ(admob->RewardedVideoPriority(), 0);
  EXPECT_EQ(admob->TopBannerPriority(), 0);
  // A second one, in a scene, destroys itself.
  auto& second = game.GetWorld().SceneRoot().AddChild<AdsManager>();
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(AdsManager::Instance, manager);
  game.Frames(1);
  EXPECT_EQ(AdsManager::providers.size(), 1u);
}

TEST(AdsTest, TheDesktopNeverHasAnAdSoNoOfferShows) {
  testing::GameHarness game({"--scene", "gallery", "--play", "press@OptionsButton"});
  // The script opens the options and then the game asks to quit. That is only a request: the
  // harness goes on stepping frames afterwards, and the rest of the test relies on it.
  ASSERT_TRUE(game.RunUntilQuit(60 * 10));
  AdsManager* manager = AdsManager::Instance;
  ASSERT_NE(manager, nullptr);
  game.Seconds(2);
  EXPECT_FALSE(manager->IsVideoLoaded());
  EXPECT_FALSE(manager->IsRewardedVideoLoaded());
  EXPECT_TRUE(manager->IsBottomBannerLoaded()) << "the banner counts as loaded before any was asked for";
  manager->ShowBottomBanner();
  game.Seconds(1);
  EXPECT_FALSE(manager->IsBottomBannerActive()) << "but the desktop's never comes in";
  auto* offer = dynamic_cast<engine::UiNode*>(game.Find("WatchVideo"));
  ASSERT_NE(offer, nullptr);
  EXPECT_FALSE(offer->visible) << "the video offer stays hidden";
}

TEST(AdsTest, ARewardedVideoWatchedToItsEndOrClosedEarlyCallsBackAFrameOrMoreAfterItCloses) {
  struct Case {
    bool closeEarly;
    bool reward;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.closeEarly ? "closed early" : "watched");
    testing::GameHarness game({"--ads", "demo", "--scene", "gallery"});
    // The cast holds only because --ads demo makes the game use the scripted client; without that
    // option it would be invalid.
    auto& ads = static_cast<engine::ScriptedAdsClient&>(game.GetGame().Ads());
    AdsManager* manager = AdsManager::Instance;
    ASSERT_NE(manager, nullptr);
    game.Seconds(0.6);  // the stand-in loads take half a second
    ASSERT_TRUE(manager->IsRewardedVideoLoaded());
    // An optional tells three outcomes apart: not called yet, called with true and called with
    // false.
    std::optional<bool> heard;
    std::int64_t heardAt = 0;
    manager->ShowRewardedVideo([&](bool watched) {
      heard = watched;
      heardAt = game.GetWorld().GetTime().FrameCount();
    });
    EXPECT_TRUE(ads.Showing());
    const double shownAt = game.GetWorld().GetTime().RealtimeSinceStartup();
    // Counted after the show, so the one extra load found later is the load that the close sets
    // off.
    const int loadsBefore = ads.LoadsRequested();
    if (c.closeEarly) {
      game.Seconds(0.5);
      game.TapCanvas({400, 810});  // the card's close button, top right: closed in the last frame
    } else {
      // The limit of 200 frames is well above the 120 that a 2 s card needs, and it keeps an ad
      // that never closes from hanging the test.
      for (int i = 0; i < 200 && ads.Showing(); ++i) game.Frames(1);
    }
    ASSERT_FALSE(ads.Showing());
    const std::int64_t closedAt = game.GetWorld().GetTime().FrameCount();
    const double closedAtTime = game.GetWorld().GetTime().RealtimeSinceStartup();
    EXPECT_FALSE(heard.has_value()) << "never in the frame of the close";
    EXPECT_EQ(ads.LoadsRequested(), loadsBefore + 1) << "the next video loads at once";
    game.Frames(1);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(*heard, c.reward);
    // The close and the callback must lie exactly one frame apart. closedAt is read before the
    // extra frame runs, and heardAt is recorded inside the callback.
    EXPECT_EQ(heardAt, closedAt + 1);
    if (!c.closeEarly) {
      // The tolerance of 0.02 s is a little more than one frame at 60 fps, because the close can
      // only be seen at a frame boundary.
      EXPECT_NEAR(closedAtTime - shownAt, 2.0, 0.02) << "the card stays 2 s";
    }
  }
}

TEST(AdsTest, AnInterstitialClosesIntoItsCallbackAndTheNextStartsLoadingAtOnce) {
  testing::GameHarness game({"--ads", "demo"});
  auto& ads = static_cast<engine::ScriptedAdsClient&>(game.GetGame().Ads());
  AdsManager* manager = AdsManager::Instance;
  ASSERT_NE(manager, nullptr);
  Events events;
  game.GetWorld().GetServices().analytics = &events;
  game.Seconds(0.6);
  ASSERT_TRUE(manager->IsVideoLoaded());
  int closed = 0;
  // Counted before the show, unlike for the rewarded video, because an interstitial's successor is
  // asked for as soon as it is shown and not when it closes.
  const int loads = ads.LoadsRequested();
  manager->ShowVideo([&] { ++closed; });
  EXPECT_EQ(ads.LoadsRequested(), loads + 1) << "shown, and the next one asked for";
  EXPECT_FALSE(manager->IsVideoLoaded()) << "not ready yet";
  EXPECT_EQ(events.events, std::vector<std::string>{"QuarrowVideoShow"});
  // The back key closes the card early, as a real ad's would; the scene does not hear it.
  game.Back();
  // The first frame applies the back key and closes the card; the callback follows in the second,
  // hence 0 and then 1.
  game.Frames(1);
  EXPECT_FALSE(ads.Showing());
  EXPECT_EQ(closed, 0);
  game.Frames(1);
  EXPECT_EQ(closed, 1);
  game.Seconds(0.6);
  EXPECT_TRUE(manager->IsVideoLoaded());
}

// A client whose ads the test loads and fails by hand.
class HandClient : public engine::AdsClient {
 public:
  // Load only counts the request. Nothing becomes ready and no callback fires until the test sets
  // `loaded` or calls onFailedToLoad itself.
  struct Ad : engine::InterstitialAd {
    HandClient* client;
    bool loaded = false;
    explicit Ad(HandClient* c) : client(c) {}
    void Load(const engine::AdRequest&) override { ++client->interstitialLoads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {}
    void Destroy() override {}
  };
  struct Video : engine::RewardedVideoAd {
    HandClient* client;
    bool loaded = false;
    explicit Video(HandClient* c) : client(c) {}
    void Load(const engine::AdRequest&, const std::string&) override { ++client->videoLoads; }
    bool IsLoaded() const override { return loaded; }
    void Show() override {}
  };
  int interstitialLoads = 0, videoLoads = 0;
  // Points at the interstitial created most recently, which belongs to whoever asked for it. It is
  // valid only as long as that owner keeps the ad.
  Ad* last = nullptr;
  // One object for the client's whole life, unlike the interstitials, so the callbacks set on it
  // stay in place from one load to the next.
  Video video{this};
  void Initialize(const std::string&) override {}
  std::unique_ptr<engine::InterstitialAd> CreateInterstitial(const std::string&) override {
    auto ad = std::make_unique<Ad>(this);
    last = ad.get();
    return ad;
  }
  engine::RewardedVideoAd& RewardedVideo() override { return video; }
  std::unique_ptr<engine::BannerView> CreateBottomBanner(const std::string&, engine::AdSize) override {
    return nullptr;
  }
};

// Walks both retries along one clock. After the first failure the waits of 30 s and 45 s run out
// at 45.9 s without a network, so nothing loads until it returns. After the second failure only
// the interstitial loads again, because the video has become ready in the meantime.
TEST(AdsTest, AFailedLoadIsRetriedAfterItsWaitOnceTheNetworkIsBack) {
  testing::GameHarness game({"--window", "120x213"});  // two minutes of frames: drawn small
  HandClient client;
  // Replaced before the provider is created and initialised, so that its loads go to the client
  // the test controls.
  game.GetWorld().GetServices().ads = &client;
  auto& provider = game.GetWorld().PersistentRoot().AddChild<AdMobAdsProvider>();
  bool network = false;
  // Captured by reference, so changing `network` later changes the answer the provider gets.
  provider.networkReachable = [&] { return network; };
  provider.Initialize();
  ASSERT_EQ(client.interstitialLoads, 1);
  ASSERT_EQ(client.videoLoads, 1);
  client.last->onFailedToLoad();
  client.video.onFailedToLoad();
  // With game time stopped, a wait that followed it would never end.
  game.GetWorld().GetTime().SetTimeScale(0.0f);  // the waits are real time
  game.Seconds(29.9);
  EXPECT_EQ(client.interstitialLoads, 1);
  game.Seconds(16);
  EXPECT_EQ(client.interstitialLoads, 1) << "no network yet";
  EXPECT_EQ(client.videoLoads, 1);
  network = true;
  game.Seconds(1.05);  // the network is asked once a second
  EXPECT_EQ(client.interstitialLoads, 2) << "after 30 s and the network";
  EXPECT_EQ(client.videoLoads, 2) << "after 45 s and the network";
  // Failed again: another wait. The video's load comes in meanwhile, so it is not asked for again.
  client.last->onFailedToLoad();
  client.video.onFailedToLoad();
  client.video.loaded = true;
  // 30 s of waiting plus up to a second until the network is next asked.
  game.Seconds(31);
  EXPECT_EQ(client.interstitialLoads, 3);
  // That makes 46 s since the failure, past the video's 45 s wait and the next check, so an
  // unwanted load would have shown up by now.
  game.Seconds(15);
  EXPECT_EQ(client.videoLoads, 2);
  // The provider must be gone, and the game's own client back in the services, before the local
  // client is destroyed at the end of the test.
  provider.Destroy();
  game.Frames(1);
  game.GetWorld().GetServices().ads = &game.GetGame().Ads();
}

TEST(AdsTest, TheBottomBannerIsActiveOnceLoadedAndTheEventsGoToTheLogFile) {
  testing::GameHarness game({"--ads", "demo"});
  auto& ads = static_cast<engine::ScriptedAdsClient&>(game.GetGame().Ads());
  AdsManager* manager = AdsManager::Instance;
  ASSERT_NE(manager, nullptr);
  game.Frames(1);
  manager->ShowBottomBanner();
  EXPECT_FALSE(manager->IsBottomBannerActive()) << "until it has loaded";
  game.Seconds(0.6);
  EXPECT_TRUE(manager->IsBottomBannerActive());
  EXPECT_TRUE(ads.BannerShown());
  manager->CloseBottomBanner();
  EXPECT_FALSE(ads.BannerShown());
  // The interstitial has had its half second to load during the wait above, so this show goes
  // through and sends its event.
  manager->ShowVideo([] {});
  // Read while the game is still running and without another frame, so the sink has to write each
  // event out as it is logged.
  std::ifstream log(game.Profile() / "analytics.log");
  std::stringstream text;
  text << log.rdbuf();
  // The leading space and the line break pin the name to the end of its line, so a longer name
  // that merely contains it does not match.
  EXPECT_NE(text.str().find(" QuarrowBannerShow\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find(" QuarrowVideoShow\n"), std::string::npos) << text.str();
}

// One run of the offer: the scripted presses that lead up to it and the result they should
// produce.
struct Flow {
  const char* play;
  const char* says;  // the key the window shows after the video
};

// Runs the offer twice from the options window. Without a press on the close button the card plays
// out and the reward is announced; with it the player is told to watch to the end.
TEST(AdsTest, TheGallerysVideoOfferEndToEnd) {
  for (const Flow& f : {Flow{"press@OptionsButton press@WatchVideo", "YourReward"},
                        Flow{"press@OptionsButton press@WatchVideo press@AdCloseButton", "WatchToTheEnd"}}) {
    SCOPED_TRACE(f.play);
    testing::GameHarness game({"--ads", "demo", "--scene", "gallery", "--play", f.play});
    ASSERT_TRUE(game.RunUntilQuit(60 * 10));
    // Half a second more than the card's 2 s, which leaves time for the callback and the window's
    // update.
    game.Seconds(2.5);  // the video runs out, or has been closed
    auto* result = dynamic_cast<LocalisedLabel*>(game.Find("Result"));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->visible);
    // Compares the key and not the displayed text, so the check does not depend on the language.
    EXPECT_EQ(result->Key(), f.says);
  }
}

}  // namespace
}  // namespace velvoria
