/*
 * Keeps one hub for the whole program, made on first use, through which published results reach
 * OnResult's subscribers.
 */
#include "game/screens/ingame/InGameResults.h"

#include "engine/rx/Subject.h"

namespace {

engine::Subject<InGameResult>& Hub() {
    static engine::Subject<InGameResult> hub;
    return hub;
}

}  // namespace

engine::Observable<InGameResult> InGameResults::OnResult() {
    return Hub().asObservable();
}

void InGameResults::Publish(const InGameResult& result) {
    Hub().onNext(result);
}
