/*
 * Plays the part of an ad service inside the game's world, with timed loads, a full-screen card
 * and a banner strip. A load waits in the host node's queue until the client's clock reaches its
 * due time, then marks its ad loaded or fails. Showing a loaded ad hands its handlers to the
 * host's single card, which counts down and reports back when it closes. The host is a node of the
 * world and may go before the client, so the client looks it up and checks it at each use.
 */
#include "engine/platform/ScriptedAdsClient.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiCanvas.h"

namespace velvoria::engine {

namespace {

constexpr Color kCard = Color::Rgb(0xF2F4FF);
constexpr Color kInk = Color::Rgb(0x1B1436);
constexpr Color kStrip = Color::Rgb(0xDDE2FF);

}  // namespace

// The node that runs the client in the world: its timers (loads coming in, the card running out) and
// the card and banner, on a canvas of their own over everything.
class AdsCardHost : public Node {
 public:
  explicit AdsCardHost(ScriptedAdsClient& client) : Node("ScriptedAds"), client_(&client) {
    canvas_ = &AddChild<UiCanvas>("AdsCanvas");
    canvas_->sortingLayer = 1000;
    card_ = &canvas_->AddChild<Image>("AdCard");
    card_->StretchOverParent();
    card_->color = kCard;
    card_->raycastTarget = true;  // nothing under the card can be pressed
    card_->visible = false;
    title_ = &card_->AddChild<Label>("AdTitle", client.cardTitle, Vec2{900, 140});
    title_->fontSize = 84;
    title_->color = kInk;
    title_->shrinkToFit = true;
    title_->SetLocalPosition({0, 120});
    countdown_ = &card_->AddChild<Label>("AdCountdown", "", Vec2{300, 200});
    countdown_->fontSize = 160;
    countdown_->color = Color::Rgb(0x6C76C0);
    countdown_->SetLocalPosition({0, -120});
    auto& close = card_->AddChild<Button>("AdCloseButton", "ui_button_round_red", Vec2{140, 140});
    close.anchor = {1.0f, 1.0f};
    close.SetAnchoredPosition({-110, -110});
    close.AddChild<Image>("Icon", "ui_icon_close", Vec2{80, 80});
    // Closing by this button or by onBack counts as unwatched, so only the closed handler runs and
    // no reward is given.
    close.onClick.Add([this] { Close(false); });
    canvas_->onBack = [this] {
      if (!card_->visible) return false;
      Close(false);
      return true;
    };
    banner_ = &canvas_->AddChild<Image>("AdBanner");
    banner_->color = kStrip;
    banner_->stretchX = true;
    banner_->anchor = banner_->pivot = {0.5f, 0.0f};
    banner_->visible = false;
    bannerText_ = &banner_->AddChild<Label>("AdBannerText", client.cardTitle, Vec2{600, 60});
    bannerText_->color = kInk;
    bannerText_->fontSize = 40;
    bannerText_->shrinkToFit = true;
  }

  // With no client, Update returns at once and queued loads do not run.
  void Forget() { client_ = nullptr; }
  bool Showing() const { return card_->visible; }
  bool BannerShown() const { return banner_->visible; }

  void Queue(ScriptedAdsClient::Pending pending) { pending_.push_back(std::move(pending)); }

  void ShowCard(std::function<void()> onWatched, std::function<void()> onClosed, double until) {
    // The earlier card's closed handler runs here, before the new handlers replace it.
    if (card_->visible) Close(false);  // a card over a card: the first one closes early
    watched_ = std::move(onWatched);
    closed_ = std::move(onClosed);
    until_ = until;
    if (client_) title_->text = client_->cardTitle;
    card_->visible = true;
    // Ticking at once puts the right number up from the start. With a show time of zero the card
    // closes here, and its handlers run before ShowCard returns.
    Tick();
  }

  void ShowBanner(bool shown, float heightDp) {
    banner_->visible = shown;
    if (!shown) return;
    if (client_) bannerText_->text = client_->cardTitle;
    // The banner's height in density-independent pixels, as canvas units of this window.
    const Camera* camera = GetWorld() ? W().GetServices().camera : nullptr;
    // A height of 50 at 320 dots per inch is 100 pixels, or 50 canvas units at a canvas scale of
    // 2. Without a camera the same banner takes 100 units.
    const float pixels = heightDp * DisplayDotsPerInch() / 160.0f;
    banner_->size.y = camera ? pixels / camera->CanvasScale() : heightDp * 2.0f;
  }

  void Update() override {
    if (!client_) return;
    const double now = client_->Now();
    // Loads that are due, in the order they were asked for; a handler may ask for more.
    std::vector<ScriptedAdsClient::Pending> due;
    // Due loads are moved out before any of them runs, since a handler that loads again adds to
    // pending_ and would upset this loop. Such a new load waits for a later Update, even with no
    // load time.
    for (auto it = pending_.begin(); it != pending_.end();) {
      if (it->due <= now) {
        due.push_back(std::move(*it));
        it = pending_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& p : due) p.done();
    if (card_->visible) Tick();
  }

 private:
  void Tick() {
    // Update calls this after the load handlers, and one of them may have caused Forget, so the
    // client is checked again.
    if (!client_) return;
    const double left = until_ - client_->Now();
    if (left <= 0) {
      Close(true);
      return;
    }
    // Rounding up shows 5 with 4.2 seconds left and 1 until the very end, so 0 is not displayed.
    countdown_->text = std::to_string(int(std::ceil(left)));
  }

  void Close(bool watched) {
    // A card already hidden has reported its close, so a second call must not report it again.
    if (!card_->visible) return;
    card_->visible = false;
    // The card is hidden and both handlers are taken out before either runs, so a handler can show
    // another card without losing that card's handlers. The watched handler comes before the
    // closed one.
    auto onWatched = std::move(watched_);
    auto onClosed = std::move(closed_);
    // A moved-from std::function may still hold something, so it is emptied explicitly.
    watched_ = nullptr;
    closed_ = nullptr;
    if (watched && onWatched) onWatched();
    if (onClosed) onClosed();
  }

  ScriptedAdsClient* client_;
  UiCanvas* canvas_;
  Image* card_;
  Label* title_;
  Label* countdown_;
  Image* banner_;
  Label* bannerText_;
  std::vector<ScriptedAdsClient::Pending> pending_;
  std::function<void()> watched_;
  std::function<void()> closed_;
  // Measured on the client's Now(), in seconds.
  double until_ = 0.0;
};

namespace {

// The state an ad shares with the loads it has asked for, which may come in after it is gone.
struct AdState {
  // Cleared when the ad is destructed, and for a banner already by Destroy.
  bool alive = true;
  bool loaded = false;
};

// A full-screen ad's load: after the client's load time the ad is loaded, or, when the client fails its
// loads, the ad's failure handler (as it stands then) runs; nothing happens once the ad is gone.
void LoadFullScreen(ScriptedAdsClient& client, const std::shared_ptr<AdState>& state,
                    const std::function<void()>& onFailedToLoad) {
  client.CountLoad();
  // failLoads is read when the load is asked for, so changing it later does not alter loads under
  // way. The handler is kept by address, which lets one set after Load still be called.
  client.After(client.loadSeconds, [state, handler = &onFailedToLoad, fail = client.failLoads] {
    // The handler's address points into the ad, so this check has to come before it is used.
    if (!state->alive) return;
    if (fail) {
      if (*handler) (*handler)();
    } else {
      state->loaded = true;
    }
  });
}

class ScriptedInterstitial : public InterstitialAd {
 public:
  explicit ScriptedInterstitial(ScriptedAdsClient& client)
      : client_(client), state_(std::make_shared<AdState>()) {}
  ~ScriptedInterstitial() override { state_->alive = false; }

  void Load(const AdRequest&) override { LoadFullScreen(client_, state_, onFailedToLoad); }
  bool IsLoaded() const override { return state_->loaded; }
  void Show() override {
    if (!state_->loaded) return;
    // One load is good for one show; the next needs another Load.
    state_->loaded = false;
    // The close is reported through a copy of the handler, so it arrives whatever becomes of this object.
    client_.ShowCard(nullptr, onClosed);
  }
  void Destroy() override { state_->loaded = false; }

 private:
  ScriptedAdsClient& client_;
  std::shared_ptr<AdState> state_;
};

class ScriptedRewardedVideo : public RewardedVideoAd {
 public:
  explicit ScriptedRewardedVideo(ScriptedAdsClient& client)
      : client_(client), state_(std::make_shared<AdState>()) {}
  ~ScriptedRewardedVideo() override { state_->alive = false; }

  void Load(const AdRequest&, const std::string&) override {
    LoadFullScreen(client_, state_, onFailedToLoad);
  }
  bool IsLoaded() const override { return state_->loaded; }
  void Show() override {
    if (!state_->loaded) return;
    state_->loaded = false;
    // These closures read the handlers when the card closes, so a handler replaced meanwhile is
    // the one that runs. The shared state tells them whether the video still exists before they
    // touch it.
    client_.ShowCard(
        [this, state = state_] {
          if (state->alive && onRewarded) onRewarded();
        },
        [this, state = state_] {
          if (state->alive && onClosed) onClosed();
        });
  }

 private:
  ScriptedAdsClient& client_;
  std::shared_ptr<AdState> state_;
};

class ScriptedBanner : public BannerView {
 public:
  ScriptedBanner(ScriptedAdsClient& client, AdSize size)
      : client_(client), size_(size), state_(std::make_shared<AdState>()) {}
  // Destroy reaches the host through the client, so the client must outlive its banners.
  ~ScriptedBanner() override { Destroy(); }

  void Load(const AdRequest&) override {
    client_.CountLoad();
    client_.After(client_.loadSeconds, [this, state = state_, fail = client_.failLoads] {
      // A failed banner load ends silently, without calling a handler.
      if (!state->alive || fail) return;
      state->loaded = true;
      Show(true);
      if (onLoaded) onLoaded();
    });
  }
  void Hide() override { Show(false); }
  void Destroy() override {
    // A second Destroy, such as the destructor's after an explicit one, must not touch the strip
    // again, as another banner may be using it by then.
    if (!state_->alive) return;
    state_->alive = false;
    Show(false);
  }

 private:
  void Show(bool shown) {
    // The host has one strip for all banners, sized anew from the banner that shows itself.
    if (AdsCardHost* host = client_.Host()) host->ShowBanner(shown && state_->loaded, float(size_.height));
  }
  ScriptedAdsClient& client_;
  AdSize size_;
  std::shared_ptr<AdState> state_;
};

}  // namespace

ScriptedAdsClient::ScriptedAdsClient(World& world) : world_(world) {
  host_ = &world.PersistentRoot().AddChild<AdsCardHost>(*this);
  rewarded_ = std::make_unique<ScriptedRewardedVideo>(*this);
}

ScriptedAdsClient::~ScriptedAdsClient() {
  // The video goes first, which marks its state dead for closures still held by the host.
  rewarded_.reset();
  if (AdsCardHost* host = host_.Get()) {
    // The host holds a plain pointer to this client, so it is cleared before the node is told to
    // go.
    host->Forget();
    host->Destroy();
  }
}

AdsCardHost* ScriptedAdsClient::Host() const {
  return host_.Get();
}

double ScriptedAdsClient::Now() const {
  // Load deadlines and the card's countdown both use this clock, so their times can be compared
  // directly.
  return world_.GetTime().RealtimeSinceStartup();
}

bool ScriptedAdsClient::Showing() const {
  return host_ && host_->Showing();
}

bool ScriptedAdsClient::BannerShown() const {
  return host_ && host_->BannerShown();
}

void ScriptedAdsClient::After(double seconds, std::function<void()> done) {
  // A negative delay counts as zero, yet the work still waits for the host's Update and does not
  // run inside this call. Without a host it is dropped.
  if (AdsCardHost* host = host_.Get()) host->Queue({Now() + std::max(0.0, seconds), std::move(done)});
}

void ScriptedAdsClient::ShowCard(std::function<void()> onWatched, std::function<void()> onClosed) {
  AdsCardHost* host = host_.Get();
  // With the host gone, neither handler runs and the show is not counted.
  if (!host) return;
  ++shows_;
  host->ShowCard(std::move(onWatched), std::move(onClosed), Now() + showSeconds);
}

std::unique_ptr<InterstitialAd> ScriptedAdsClient::CreateInterstitial(const std::string&) {
  return std::make_unique<ScriptedInterstitial>(*this);
}

RewardedVideoAd& ScriptedAdsClient::RewardedVideo() {
  return *rewarded_;
}

std::unique_ptr<BannerView> ScriptedAdsClient::CreateBottomBanner(const std::string&, AdSize size) {
  return std::make_unique<ScriptedBanner>(*this, size);
}

}  // namespace velvoria::engine
