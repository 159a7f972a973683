#include "engine/core/OutsideWork.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& sources() {
    static std::vector<std::function<void()>> s;
    return s;
}

}  // namespace

void addOutsideWork(std::function<void()> settle) {
    if (settle) sources().push_back(std::move(settle));
}

void settleOutsideWork() {
    // By index and copy: a settle may register another source.
    for (size_t i = 0; i < sources().size(); ++i) {
        const std::function<void()> settle = sources()[i];
        settle();
    }
}

}  // namespace engine
