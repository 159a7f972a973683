#pragma once
// Broker: the process-wide string-topic message broker. publish(topic) reaches every receiver at
// once, inside the call, in subscription order (Subject rules).
#include <string>
#include <string_view>

#include "engine/rx/Subject.h"

namespace engine {

class Broker {
public:
    static void publish(std::string topic) { hub().onNext(std::move(topic)); }
    static Observable<std::string> receive() { return hub().asObservable(); }
    // Only messages equal to `topic`.
    static Observable<std::string> receive(std::string topic) {
        return hub().asObservable().where([topic](const std::string& t) { return t == topic; });
    }

private:
    static Subject<std::string>& hub() {
        static Subject<std::string> s;
        return s;
    }
};

}  // namespace engine
