#pragma once
// CancelSource: owns a token and fires it with cancel(). Destroying the source fires it too (no
// orphaned waits). A source can be linked to other tokens: it fires when any of them fires.
#include <initializer_list>
#include <memory>

#include "engine/core/Lifetime.h"
#include "engine/task/CancelToken.h"

namespace engine {

class CancelSource {
public:
    CancelSource() : src_(std::make_unique<LifetimeSource>()) {}
    CancelSource(CancelSource&&) noexcept = default;
    CancelSource& operator=(CancelSource&& o) noexcept {
        if (this != &o) {
            cancel();
            src_ = std::move(o.src_);
            alive_ = std::move(o.alive_);
        }
        return *this;
    }
    ~CancelSource() { cancel(); }

    // A source that fires when any of `tokens` fires (or when cancelled itself).
    static CancelSource linked(std::initializer_list<CancelToken> tokens) {
        CancelSource s;
        for (const auto& t : tokens) s.link(t);
        return s;
    }
    void link(const CancelToken& t) {
        if (!src_) return;
        std::weak_ptr<bool> alive = alive_;
        LifetimeSource* src = src_.get();
        t.onCancel([alive, src] {
            if (!alive.expired()) src->end();
        });
    }

    CancelToken token() const { return src_ ? CancelToken(src_->lifetime()) : CancelToken(); }
    bool cancelled() const { return !src_ || src_->ended(); }
    void cancel() {
        if (src_) src_->end();
    }

private:
    std::unique_ptr<LifetimeSource> src_;
    // Lets links detect that the source is gone (moved sources keep the same LifetimeSource).
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
