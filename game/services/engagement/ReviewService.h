#pragma once
// When to ask for the store's in-app review, its counters, and the review flow itself.
//
// The in-game flow asks ShouldShowReview() after a clear; when true it clears both flags
// (SetEnabledReview(false), SetEnabledFirstReview(false)) and runs ShowAndroidReview() to its
// end, so the review is requested at most once per installation. A new app version sets
// EnableReview again, but IsFirstReview stays cleared.
#include "engine/task/Task.h"

class ReviewService {
public:
    ReviewService() = default;

    void SetEnabledReview(bool enable);
    void SetEnabledFirstReview(bool enable);
    // Called on every stage clear.
    void IncreaseClearCountForReview();
    // "can_review_Android" on, EnableReview, IsFirstReview, and at least "clear_count_for_review"
    // clears, tested in that order.
    bool ShouldShowReview() const;
    // Requests the review flow and, when that succeeds, launches it; waits for both answers
    // (later frames). Errors end it silently. Touches no service state, so it may outlive us.
    static engine::Task<void> ShowAndroidReview();

private:
    bool _canReview() const;
    // "after_update_can_review_Android" on; nothing reads it.
    bool _canReviewAfterUpdate() const;
};
