#include "engine/core/OutsideWork.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Source {
    HookId id = 0;
    std::function<void()> settle;
};

std::vector<Source>& sources() {
    static std::vector<Source> s;
    return s;
}

HookId& lastId() {
    static HookId id = 0;
    return id;
}

}  // namespace

HookId addOutsideWork(std::function<void()> settle) {
    const HookId id = ++lastId();
    sources().push_back({id, std::move(settle)});
    return id;
}

void removeOutsideWork(HookId id) {
    auto& s = sources();
    std::erase_if(s, [id](const Source& x) { return x.id == id; });
}

void settleOutsideWork() {
    // A copy: a settle may register or remove sources.
    const std::vector<Source> now = sources();
    for (const Source& s : now)
        if (s.settle) s.settle();
}

}  // namespace engine
