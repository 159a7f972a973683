#pragma once
// A timeline of tweens and callbacks. Children are positioned at fixed times; the playhead
// (the sequence's own eased time) drives them, and each child captures its start values when
// the playhead first reaches it. Children and callbacks at equal times run in insertion order.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenNode.h"

namespace engine::tw::detail {

class SequenceNode final : public TweenNode {
public:
    SequenceNode();

    // Each returns false (and logs) when the child cannot be placed: the sequence has already
    // started, the child is done, started, this sequence, or already in a sequence.
    bool append(const std::shared_ptr<TweenNode>& child);
    bool join(const std::shared_ptr<TweenNode>& child);
    bool insert(double at, const std::shared_ptr<TweenNode>& child);
    bool appendInterval(double seconds);
    bool appendCallback(std::function<void()> fn);
    bool insertCallback(double at, std::function<void()> fn);

    void forEachChild(const std::function<void(TweenNode&)>& fn) override;
    void resetCycleFlags() override;

protected:
    void capture() override {}
    void apply(double u, int64_t cycle) override;
    void onCycleBoundary(int64_t from, int64_t to) override;
    void onKilled() override;

private:
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenNode> node;  // empty for a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool canBuild(const char* what) const;
    bool adopt(const std::shared_ptr<TweenNode>& child);
    void place(Entry entry, double end);
    // Moves the playhead to L; forward runs children in time order, backward in reverse.
    void goTo(double L, bool fireCallbacks);

    std::vector<Entry> entries_;
    double lastStart_ = 0;
    double lastL_ = -1;
};

}  // namespace engine::tw::detail
