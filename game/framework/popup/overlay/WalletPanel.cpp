/*
 * Writes the coin amount as plain decimal digits without separators, and does nothing when no text
 * is set.
 */
#include "game/framework/popup/overlay/WalletPanel.h"

#include <charconv>

void WalletPanel::SetCoin(int coin) {
    if (!_coin) return;
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, coin);
    (void)ec;
    _coin->setText(std::string(buf, end));
}
