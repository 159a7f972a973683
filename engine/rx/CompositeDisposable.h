#pragma once
// A group of disposables disposed together. After dispose(), anything added is disposed at once;
// clear() disposes the current members and keeps the group usable.
#include <vector>

#include "engine/rx/Disposable.h"

namespace engine {

class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(CompositeDisposable&&) = default;
    CompositeDisposable& operator=(CompositeDisposable&& o) noexcept {
        if (this != &o) {
            dispose();
            items_ = std::move(o.items_);
            disposed_ = o.disposed_;
        }
        return *this;
    }
    ~CompositeDisposable() { dispose(); }

    void add(Disposable d) {
        if (disposed_) {
            d.dispose();
            return;
        }
        items_.push_back(std::move(d));
    }
    void clear() {
        auto items = std::move(items_);
        items_.clear();
        for (auto& d : items) d.dispose();
    }
    void dispose() {
        disposed_ = true;
        clear();
    }
    bool disposed() const { return disposed_; }
    size_t size() const { return items_.size(); }

private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};

inline void Disposable::addTo(CompositeDisposable& group) {
    group.add(std::move(*this));
}

}  // namespace engine
