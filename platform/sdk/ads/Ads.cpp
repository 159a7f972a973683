/*
 * Simulates an ad mediation SDK: calls are recorded, checked against the current state and the
 * script, and answered through deliver(), so callers hear the result later and not inside the
 * call. A load fills a slot keyed by format and unit; a show consumes that slot, puts the ad on
 * screen and ends in finishShow, started by a timer or, with interactive screens, by
 * closeFullScreenAd. Banner and rectangle views skip this path and only change a map. The answer
 * to initialize() must have arrived before loads, shows and view creation are accepted.
 */
#include "platform/sdk/ads/Ads.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/sdk/Delivery.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ScriptJson.h"

namespace platform::sdk {
namespace {

using nlohmann::json;

// Names a call for the record with the format capitalised: "load" and Rewarded give
// "ads.loadRewarded". Events use the toString spelling instead, see eventName.
std::string opName(std::string_view verb, AdFormat f) {
    std::string name = "ads.";
    name += verb;
    switch (f) {
        case AdFormat::Interstitial:
            name += "Interstitial";
            break;
        case AdFormat::Rewarded:
            name += "Rewarded";
            break;
        case AdFormat::AppOpen:
            name += "AppOpen";
            break;
        case AdFormat::Banner:
            name += "Banner";
            break;
        case AdFormat::MRec:
            name += "MRec";
            break;
    }
    return name;
}

// Puts the format in the middle as its own part: Rewarded and "loaded" give "ads.rewarded.loaded".
std::string eventName(AdFormat f, std::string_view event) {
    return "ads." + std::string(toString(f)) + "." + std::string(event);
}

json infoJson(const AdInfo& info) {
    return json{{"unit", info.unit}, {"network", info.network}, {"revenue", info.revenue}};
}

}  // namespace

// Formats without full-screen events would land on the interstitial set, but the public load and
// show wrappers pass only the three full-screen formats.
FullScreenAdEvents& Ads::events(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return rewarded_;
        case AdFormat::AppOpen:
            return appOpen_;
        default:
            return interstitial_;
    }
}

void Ads::setSdkKey(std::string_view key) {
    recordCall("ads.setSdkKey", {{"key", redactSecret(key)}});
    hasSdkKey_ = !key.empty();
}

void Ads::setUserId(std::string_view id) {
    recordCall("ads.setUserId", {{"id", id}});
    userId_ = id;
}

void Ads::initialize() {
    recordCall("ads.initialize");
    if (!hasSdkKey_) engine::log::warn("ads: initialize without an SDK key");
    // The flag flips when the answer arrives, not here, so a load made right after initialize()
    // still fails. It is set before the emit, so a listener can start loading from inside the
    // event.
    deliver(script_.initialize, [this] {
        initialized_ = true;
        recordEvent("ads.sdkInitialized");
        onSdkInitialized_.emit();
    });
}

void Ads::setHasUserConsent(bool consent) {
    recordCall("ads.setHasUserConsent", {{"value", consent}});
    consent_ = consent;
}

void Ads::setDoNotSell(bool doNotSell) {
    recordCall("ads.setDoNotSell", {{"value", doNotSell}});
    doNotSell_ = doNotSell;
}

void Ads::showConsentFlow(std::function<void(const std::optional<AdError>&)> done) {
    recordCall("ads.showConsentFlow");
    std::optional<AdError> error;
    Latency latency = script_.consentFlow.latency;
    if (!initialized_) {
        error = AdError{AdErrorCode::NotInitialized, "the SDK is not initialised"};
        // Drops the scripted latency, because a flow scripted to never answer would otherwise
        // swallow this failure too.
        latency = Latency{};
    } else if (script_.consentFlow.errorCode != 0) {
        error = AdError{script_.consentFlow.errorCode, "consent flow failed"};
    }
    // Only a flow without an error gets a screen; failures are answered directly in both modes.
    if (interactive_ && !error) {
        // The screen stays until the player leaves it (finishConsentFlow), after its latency.
        deliver(latency, [this, done = std::move(done)]() mutable {
            // Checked on delivery and not at the call, since two requests can both be waiting
            // before either reaches the screen. The first to arrive takes it.
            if (!consentOnScreen_) {
                consentOnScreen_ = std::move(done);
                return;
            }
            // One screen at a time; the second request still gets its one outcome.
            const AdError busy{AdErrorCode::ConsentFailed, "a consent flow is already on screen"};
            recordEvent("ads.consentFlowCompleted", {{"errorCode", busy.code}});
            if (done) done(busy);
        });
        return;
    }
    deliver(latency, [done = std::move(done), error] {
        recordEvent("ads.consentFlowCompleted", {{"errorCode", error ? error->code : 0}});
        if (done) done(error);
    });
}

void Ads::showMediationDebugger() {
    recordCall("ads.showMediationDebugger");
}

void Ads::load(AdFormat format, std::string_view unitView) {
    // The queued answers need their own copy, as the caller's string behind the view may be gone
    // when they run.
    const std::string unit(unitView);
    recordCall(opName("load", format), {{"unit", unit}});
    auto fail = [this, format, unit](int code, std::string message, const Latency& latency) {
        deliver(latency, [this, format, unit, error = AdError{code, std::move(message)}] {
            recordEvent(eventName(format, "loadFailed"), {{"unit", unit}, {"errorCode", error.code}});
            events(format).onLoadFailed.emit(unit, error);
        });
    };
    if (!initialized_) return fail(AdErrorCode::NotInitialized, "the SDK is not initialised", Latency{});
    if (unit.empty()) return fail(AdErrorCode::InvalidUnit, "empty ad-unit id", Latency{});

    // Taken only after the checks above, so a call rejected for its state or its empty unit uses
    // up no scripted outcome.
    const AdLoadStep step = script_.load.next(unit, AdLoadStep{});
    if (!step.fill) return fail(step.errorCode, "no fill", step.latency);
    AdInfo info{unit, format, step.network, step.revenue};
    // The slot is written on delivery, so the ad is not ready while its latency runs, and before
    // the emit, so a listener can show it straight from onLoaded.
    deliver(step.latency, [this, format, info] {
        // A new fill replaces whatever was waiting; a failed load leaves a ready ad in place.
        slots_[Key{format, info.unit}] = Slot{true, info};
        recordEvent(eventName(format, "loaded"), infoJson(info));
        events(format).onLoaded.emit(info.unit, info);
    });
}

bool Ads::isReady(AdFormat format, std::string_view unit) {
    bool ready = false;
    if (initialized_) {
        // Looks up with find, because indexing the map would create an empty slot for each unit
        // that is merely asked about.
        auto it = slots_.find(Key{format, std::string(unit)});
        ready = it != slots_.end() && it->second.ready;
    }
    recordQuery(opName("is", format) + "Ready", {{"unit", unit}}, ready);
    return ready;
}

// Answers a failed show without touching onScreen_. `info` carries only unit and format when
// nothing was loaded, and the real ad when the script fails a loaded one.
void Ads::failDisplay(AdFormat format, const std::string& unit, AdError error, AdInfo info,
                      const Latency& latency) {
    deliver(latency, [this, format, unit, error = std::move(error), info = std::move(info)] {
        recordEvent(eventName(format, "displayFailed"), {{"unit", unit}, {"errorCode", error.code}});
        events(format).onDisplayFailed.emit(unit, error, info);
    });
}

void Ads::show(AdFormat format, std::string_view unitView) {
    const std::string unit(unitView);
    recordCall(opName("show", format), {{"unit", unit}});
    AdInfo blank{unit, format, {}, 0};
    if (!initialized_)
        return failDisplay(format, unit, {AdErrorCode::NotInitialized, "the SDK is not initialised"}, blank,
                           {});
    auto it = slots_.find(Key{format, unit});
    if (it == slots_.end() || !it->second.ready)
        return failDisplay(format, unit, {AdErrorCode::NotReady, "no ad loaded"}, blank, {});

    it->second.ready = false;  // consumed by this show, whatever happens next
    // Copied out of the slot because a new load for the same unit may overwrite it while this ad
    // is still on screen.
    const AdInfo info = it->second.info;
    const AdShowStep step = script_.show.next(unit, AdShowStep{});
    // The slot is already spent here, so after a scripted display failure the unit needs another
    // load before it can be shown.
    if (step.result == AdShowResult::DisplayFailed)
        return failDisplay(format, unit, {step.errorCode, "display failed"}, info, step.displayLatency);

    deliver(step.displayLatency, [this, format, info, step] {
        onScreen_ = info;
        recordEvent(eventName(format, "displayed"), infoJson(info));
        events(format).onDisplayed.emit(info.unit, info);
        // Leaves onScreen_ set with neither a timer nor closing_ to end the ad, so
        // closeFullScreenAd does not apply to it.
        if (step.stayOpen) return;
        if (interactive_) {
            // The player closes it, once its display time has passed.
            closing_ = Closing{format, info, step, engine::Time::unscaledTime()};
            return;
        }
        // The display time counts from Displayed and not from show(): with the default step the
        // remaining events come two seconds after Displayed.
        deliver(Latency::inSeconds(step.displaySeconds),
                [this, format, info, step] { finishShow(format, info, step); });
    });
}

// Raises the rest of a show in a fixed order, the same for the timed and the player-closed ending.
// Revenue does not depend on the result: a rewarded ad worth 0.01 that is closed early still pays
// 0.01 on both feeds, but raises no reward.
void Ads::finishShow(AdFormat format, const AdInfo& info, const AdShowStep& step) {
    auto& ev = events(format);
    if (step.clicked) {
        recordEvent(eventName(format, "clicked"), infoJson(info));
        ev.onClicked.emit(info.unit, info);
    }
    recordEvent(eventName(format, "revenuePaid"), infoJson(info));
    ev.onRevenuePaid.emit(info.unit, info);
    onAdRevenuePaid_.emit(AdRevenue{info.unit, format, info.network, info.revenue});
    if (format == AdFormat::Rewarded && step.result == AdShowResult::Complete) {
        const AdReward reward{step.rewardLabel, step.rewardAmount};
        recordEvent(eventName(format, "receivedReward"),
                    {{"unit", info.unit}, {"label", reward.label}, {"amount", reward.amount}});
        ev.onReceivedReward.emit(info.unit, reward, info);
    }
    // Cleared before onHidden, so listeners find the screen free. The comparison keeps the end of
    // this show from removing a different ad that was displayed in the meantime.
    if (onScreen_ && onScreen_->unit == info.unit && onScreen_->format == format) onScreen_.reset();
    recordEvent(eventName(format, "hidden"), infoJson(info));
    ev.onHidden.emit(info.unit, info);
}

std::optional<double> Ads::fullScreenAdSecondsLeft() const {
    if (!closing_) return std::nullopt;
    const double elapsed = engine::Time::unscaledTime() - closing_->shownAt;
    // With a display time of 2.0 and shownAt 10.0, time 11.5 gives 0.5 and time 13.0 is clamped to
    // 0.
    return std::max(0.0, closing_->step.displaySeconds - elapsed);
}

bool Ads::closeFullScreenAd() {
    const auto left = fullScreenAdSecondsLeft();
    // The due rule of every timed thing: a hair short of the time still counts as there.
    if (!left || *left > 1e-6) return false;
    recordCall("ads.closeFullScreenAd", {{"unit", closing_->info.unit}});
    // Copied and cleared before the delivery, so a second call in the same frame returns false and
    // the closing events are not raised twice. The ad itself stays in onScreen_ until finishShow
    // runs.
    Closing c = *closing_;
    closing_.reset();
    deliver(Latency{}, [this, c] { finishShow(c.format, c.info, c.step); });
    return true;
}

bool Ads::finishConsentFlow() {
    if (!consentOnScreen_) return false;
    recordCall("ads.finishConsentFlow");
    auto done = std::move(consentOnScreen_);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly;
    // consentFlowOnScreen() tests it and the next flow needs the screen free.
    consentOnScreen_ = nullptr;
    deliver(Latency{}, [done = std::move(done)] {
        recordEvent("ads.consentFlowCompleted", {{"errorCode", 0}});
        if (done) done(std::nullopt);
    });
    return true;
}

std::vector<Ads::ShownView> Ads::visibleViews() const {
    std::vector<ShownView> out;
    for (const auto& [key, v] : views_)
        if (v.visible) out.push_back(ShownView{key.first, key.second, v.position});
    return out;
}

void Ads::createView(AdFormat format, std::string_view unitView, AdViewPosition position) {
    const std::string unit(unitView);
    json args{{"unit", unit}, {"position", toString(position)}};
    if (unit.empty() || !initialized_) {
        // An ignored call is still recorded, with the reason; an empty unit is named ahead of
        // missing initialisation.
        args["ignored"] = unit.empty() ? "empty unit" : "not initialised";
        recordCall(opName("create", format), std::move(args));
        return;
    }
    recordCall(opName("create", format), std::move(args));
    // Creating a unit again replaces its view: it takes the new position and is hidden until
    // shown.
    views_[Key{format, unit}] = View{position, false};
}

void Ads::setViewVisible(AdFormat format, std::string_view unitView, bool visible) {
    const std::string unit(unitView);
    json args{{"unit", unit}};
    // Finding the view also covers calls made before initialisation, since createView stores
    // nothing until then.
    auto it = views_.find(Key{format, unit});
    if (unit.empty() || it == views_.end()) args["ignored"] = unit.empty() ? "empty unit" : "not created";
    recordCall(opName(visible ? "show" : "hide", format), std::move(args));
    if (!unit.empty() && it != views_.end()) it->second.visible = visible;
}

std::optional<Ads::View> Ads::view(AdFormat format, std::string_view unit) const {
    auto it = views_.find(Key{format, std::string(unit)});
    if (it == views_.end()) return std::nullopt;
    return it->second;
}

void Ads::applyScript(const nlohmann::json& section) {
    using namespace script;
    if (!section.is_object()) return;
    // Replaced only when the field is present, so a second script without it keeps the latency set
    // by the first.
    if (section.contains("initialize")) script_.initialize = readLatency(member(section, "initialize"));
    // Replaced as a whole: a consentFlow object that leaves out errorCode sets it back to 0,
    // whatever an earlier script said.
    if (const json& c = member(section, "consentFlow"); c.is_object())
        script_.consentFlow = AdConsentStep{readInt(c, "errorCode", 0), readLatency(c)};
    // Fields that are absent or of the wrong type take the AdLoadStep defaults, not the values of
    // the previous entry.
    readEntries(member(section, "load"), script_.load, AdLoadStep{}, [](const json& e, const AdLoadStep& d) {
        AdLoadStep s = d;
        s.fill = readBool(e, "fill", d.fill);
        s.errorCode = readInt(e, "errorCode", d.errorCode);
        s.latency = readLatency(e, d.latency);
        s.network = readString(e, "network", d.network);
        s.revenue = readNumber(e, "revenue", d.revenue);
        return s;
    });
    readEntries(member(section, "show"), script_.show, AdShowStep{}, [](const json& e, const AdShowStep& d) {
        AdShowStep s = d;
        // An unknown result is logged and the step stays Complete, so a typo in a script plays as
        // a normal show.
        const std::string result = readString(e, "result", "complete");
        if (result == "closedEarly")
            s.result = AdShowResult::ClosedEarly;
        else if (result == "displayFailed")
            s.result = AdShowResult::DisplayFailed;
        else if (result != "complete")
            engine::log::warn("sdk script: unknown ads show result " + result);
        s.clicked = readBool(e, "clicked", d.clicked);
        s.displayLatency = readLatency(e, d.displayLatency);
        // A negative time counts as none: -3 becomes 0, and the ad may close as soon as it is
        // displayed.
        s.displaySeconds = std::max(0.0, readNumber(e, "displaySeconds", d.displaySeconds));
        s.stayOpen = readBool(e, "stayOpen", d.stayOpen);
        s.errorCode = readInt(e, "errorCode", d.errorCode);
        s.rewardLabel = readString(e, "rewardLabel", d.rewardLabel);
        s.rewardAmount = readInt(e, "rewardAmount", d.rewardAmount);
        return s;
    });
}

// Does not cancel answers already queued, which hold a pointer to this object; resetAll() drops
// those before calling this.
void Ads::reset() {
    script_ = AdsScript{};
    initialized_ = false;
    hasSdkKey_ = false;
    userId_.clear();
    consent_.reset();
    doNotSell_.reset();
    slots_.clear();
    views_.clear();
    onScreen_.reset();
    closing_.reset();
    consentOnScreen_ = nullptr;
    interactive_ = false;
    onSdkInitialized_.clear();
    interstitial_.clear();
    rewarded_.clear();
    appOpen_.clear();
    onAdRevenuePaid_.clear();
}

Ads& ads() {
    static Ads instance;
    return instance;
}

}  // namespace platform::sdk
