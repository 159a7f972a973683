#pragma once
// The bottom banner: created once at SDK start, then shown and hidden by callers.
#include <string>

#include "game/services/ads/max/QFAbstractAd.h"
#include "platform/sdk/ads/AdTypes.h"

class MAXBannerAd : public QFAbstractAd {
public:
    MAXBannerAd() = default;
    ~MAXBannerAd() override { DisposeAd(); }

    void LoadAd(const std::string& adUnitId, platform::sdk::AdViewPosition position);
    // False when the banner is switched off; otherwise WillShow and the SDK show.
    bool Show() override;
    // Hides a banner that is showing; anything else is left alone.
    void Hide() override;
    void DisposeAd() override {}
    bool IsMasterEnabled() override { return _isMasterEnabled; }

protected:
    const char* AdName() const override { return "MAXBannerAd"; }

private:
    bool _isMasterEnabled = true;
};
