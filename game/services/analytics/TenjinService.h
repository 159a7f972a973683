#pragma once
// The attribution SDK: start, customer user id, ad-revenue impressions, opt-in and opt-out. The
// SDK keeps one instance per API key; the key is a deployment setting (SdkConfig).
namespace platform::sdk {
class Attribution;
}

class TenjinService {
public:
    TenjinService() = default;

    // Connects, sets the customer user id to the player's user id and subscribes the ad
    // mediation SDK's revenue impressions.
    void Init();
    // Opt in when the player shares data, opt out otherwise.
    void SetShareMyData(bool enable);

private:
    platform::sdk::Attribution& _tenjinInstance() const;
};
