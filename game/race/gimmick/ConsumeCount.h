#pragma once
// Machine progress counted in blocks: one block per consumption step of the machine's length.
//
//   MaxConsumeCount(length, step) = R(length x 100) / R(step x 100), truncated toward zero,
//   R rounding to the nearest integer with halves to the even neighbour.
//
// A step longer than the length gives 0: the machine takes no block and its drive alone
// completes it. ConsumeSchedule spreads the count over the machine's travel without ever
// dividing by that 0.
namespace game::race {

int MaxConsumeCount(float length, float step);

class ConsumeSchedule {
public:
    ConsumeSchedule() = default;
    // `travel` is the distance the machine covers while it takes its blocks (a local z or y).
    ConsumeSchedule(float length, float step, float travel);

    int MaxConsumeCount() const { return max_; }
    // Travel per block; 0 when the machine takes no block.
    float ConsumeDistance() const { return distance_; }
    int ConsumeCount() const { return count_; }
    void SetConsumeCount(int n) { count_ = n; }
    bool IsAllConsumed() const { return count_ >= max_; }

    // True, and one more block counted, when `progress` has reached the next step (at most
    // one per call). Never true for a machine that takes no block.
    bool Advance(float progress);

private:
    int max_ = 0;
    float distance_ = 0.0f;
    int count_ = 0;
};

}  // namespace game::race
