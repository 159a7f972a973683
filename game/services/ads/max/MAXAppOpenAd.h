#pragma once
// The app-open format. Only the debug menu shows it; a show without a ready ad loads one.
#include <string>

#include "game/services/ads/max/QFAbstractAd.h"

class MAXAppOpenAd : public QFAbstractAd {
public:
    MAXAppOpenAd() = default;
    ~MAXAppOpenAd() override { DisposeAd(); }

    // An empty id loads the stored unit again.
    void LoadAd(const std::string& adUnitId);
    // Shows a ready ad, or loads one; returns whether one was ready.
    bool Show() override;
    void Hide() override { DisposeAd(); }
    void DisposeAd() override {}

protected:
    const char* AdName() const override { return "MAXAppOpenAd"; }
};
