/*
 * Checks the order and timing of calls made by subjects, properties, operator chains, disposables
 * and the topic broker. The tests with subscribers record each call in a local vector and compare
 * it whole, so a call that is missing, extra or out of turn fails. A subscription lasts only as
 * long as the Disposable that subscribe returns, which is why results that look unused are kept in
 * named variables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rx/Broker.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/Property.h"
#include "engine/rx/Subject.h"

using namespace engine;

TEST(Subject, EachNotificationWalksASnapshot) {
    Subject<int> s;
    std::vector<std::string> log;
    // Declared ahead of first so that its callback can capture them. As locals they are also
    // released before the log and the subject, which were declared earlier.
    Disposable second;
    Disposable late;
    Disposable first = s.subscribe([&](int v) {
        log.push_back("first" + std::to_string(v));
        if (v == 1) {
            second.dispose();  // no further calls, even within this notification
            late = s.subscribe([&](int w) { log.push_back("late" + std::to_string(w)); });
        }
    });
    second = s.subscribe([&](int v) { log.push_back("second" + std::to_string(v)); });
    s.onNext(1);
    s.onNext(2);
    // There is no second1 because first runs earlier and disposes it, and no late1 because late
    // joined after that notification had begun.
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(Subject, ReentrantNotificationReachesEveryoneBeforeTheOuterOneContinues) {
    Subject<int> s;
    std::vector<std::string> log;
    auto a = s.subscribe([&](int v) {
        log.push_back(std::string("a").append(std::to_string(v)));
        if (v == 1) s.onNext(2);
    });
    auto b = s.subscribe([&](int v) { log.push_back(std::string("b").append(std::to_string(v))); });
    // While handling 1, a sends 2 before b has seen 1. The nested call runs to its end first, so b
    // gets 2 and then 1.
    s.onNext(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(Property, NotifiesOnChangeOnlyAndOuterDeliveryKeepsItsOwnValue) {
    Property<int> p(5);
    std::vector<std::string> log;
    auto a = p.subscribe([&](int v) {
        log.push_back(std::string("a").append(std::to_string(v)));
        if (v == 6) p.set(7);  // re-entrant
    });
    auto b = p.subscribe([&](int v) { log.push_back(std::string("b").append(std::to_string(v))); });
    auto c =
        p.subscribeSkipCurrent([&](int v) { log.push_back(std::string("c").append(std::to_string(v))); });
    // subscribe calls back at once with the current value, while subscribeSkipCurrent stays quiet
    // until the next change, so c has no entry yet.
    EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5"}));
    log.clear();
    p.set(6);
    EXPECT_EQ(log, (std::vector<std::string>{"a6", "a7", "b7", "c7", "b6", "c6"}));
    // The stored value is the newest one, although the last value delivered to b and c was the
    // older 6.
    EXPECT_EQ(p.value(), 7);
    log.clear();
    p.set(7);
    EXPECT_TRUE(log.empty());
}

TEST(Property, SetInsideTheCurrentValueCallbackReachesTheNewSubscriber) {
    Property<int> p(0);
    std::vector<int> seen;
    // The first callback runs inside subscribe, before d is assigned. A change made there must not
    // be lost just because subscribe has not returned.
    auto d = p.subscribe([&](int v) {
        seen.push_back(v);
        if (v == 0) p.set(1);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}

TEST(Operators, FilterMapSkipTakeDistinct) {
    Subject<int> s;
    std::vector<std::string> out;
    bool completed = false;
    auto d = s.asObservable()
                 .where([](int v) { return v % 2 == 0; })
                 .select([](int v) { return std::to_string(v * 10); })
                 .distinctUntilChanged()
                 .skip(1)
                 .take(2)
                 .subscribe([&](const std::string& v) { out.push_back(v); }, [&] { completed = true; });
    // The even values become 20, 40, 40, 60, 80, 100. The repeated 40 is dropped, skip removes 20,
    // and take completes after 40 and 60, so 8 and 10 never reach the output.
    for (int v : {2, 4, 4, 5, 6, 8, 10}) s.onNext(v);
    EXPECT_EQ(out, (std::vector<std::string>{"40", "60"}));
    EXPECT_TRUE(completed);
    EXPECT_EQ(s.observerCount(), 0u);  // take unsubscribed upstream
}

TEST(Operators, FirstOfAPropertyCompletesWithItsCurrentValue) {
    Property<int> p(3);
    std::vector<int> out;
    auto d = p.asObservable().first().subscribe([&](int v) { out.push_back(v); });
    p.set(4);
    EXPECT_EQ(out, (std::vector<int>{3}));
    // The current value 4 fails the condition, so this one waits for 5, delivers it and ends
    // before 6.
    auto d2 =
        p.asObservable().firstWhere([](int v) { return v > 4; }).subscribe([&](int v) { out.push_back(v); });
    p.set(5);
    p.set(6);
    EXPECT_EQ(out, (std::vector<int>{3, 5}));
}

TEST(Disposables, AreIdempotentMovableAndGrouped) {
    int disposed = 0;
    Disposable a([&] { ++disposed; });
    Disposable b = std::move(a);
    // The move handed the action to b, so disposing the emptied a does nothing.
    a.dispose();
    EXPECT_EQ(disposed, 0);
    b.dispose();
    b.dispose();
    EXPECT_EQ(disposed, 1);
    {
        Disposable scoped([&] { ++disposed; });
    }
    EXPECT_EQ(disposed, 2);
    CompositeDisposable group;
    // The temporary dies at the end of this statement, yet its action does not run then: addTo
    // passes it on to the group, which runs it later.
    Disposable([&] { ++disposed; }).addTo(group);
    Disposable([&] { ++disposed; }).addTo(group);
    group.dispose();
    EXPECT_EQ(disposed, 4);
    Disposable([&] { ++disposed; }).addTo(group);  // added after dispose: disposed at once
    EXPECT_EQ(disposed, 5);
    LifetimeSource owner;
    Disposable([&] { ++disposed; }).addTo(owner.lifetime());
    EXPECT_EQ(disposed, 5);
    owner.end();
    EXPECT_EQ(disposed, 6);
}

TEST(Broker, DeliversTopicsSynchronouslyInSubscriptionOrder) {
    std::vector<std::string> log;
    auto all = Broker::receive().subscribe([&](const std::string& t) { log.push_back("all:" + t); });
    auto clear =
        Broker::receive("Clear").subscribe([&](const std::string& t) { log.push_back("clear:" + t); });
    // Without a topic, receive gets both messages; with one, it gets only the match. For Clear,
    // all comes first because it subscribed first.
    Broker::publish("GameOver");
    Broker::publish("Clear");
    EXPECT_EQ(log, (std::vector<std::string>{"all:GameOver", "all:Clear", "clear:Clear"}));
}
