#pragma once
// The coin counter. Its text changes only through Init / SetCoin, so showing it again shows the
// amount it last had.
#include "engine/core/Ref.h"
#include "engine/ui/text/Text.h"
#include "game/framework/popup/overlay/OverlayPanel.h"

class WalletPanel : public OverlayPanel {
public:
    engine::Ref<engine::Text> _coin;

    void Init(int coin) { SetCoin(coin); }
    void SetCoin(int coin);
};
