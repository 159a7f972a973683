#pragma once
// The medium rectangle. No flow creates its unit, so showing it asks the SDK about an empty unit,
// which the SDK ignores.
#include <string>

#include "game/services/ads/max/QFAbstractAd.h"
#include "platform/sdk/ads/AdTypes.h"

class MAXRectangleBannerAd : public QFAbstractAd {
public:
    MAXRectangleBannerAd() = default;
    ~MAXRectangleBannerAd() override { DisposeAd(); }

    void LoadAd(const std::string& adUnitId, platform::sdk::AdViewPosition position);
    bool Show() override;
    void Hide() override;
    void DisposeAd() override {}

protected:
    const char* AdName() const override { return "MAXRectangleBannerAd"; }
};
