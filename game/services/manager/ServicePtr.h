#pragma once
// What a Service accessor returns: the service or nothing. Testing it is fine; reaching through
// an empty one stops the program with the service's name instead of touching null.
#include <cstdio>
#include <cstdlib>
#include <memory>

template <class T>
class ServicePtr {
public:
    ServicePtr(std::shared_ptr<T> p, const char* name) : p_(std::move(p)), name_(name) {}

    explicit operator bool() const { return p_ != nullptr; }
    T* get() const { return p_.get(); }
    T* operator->() const { return checked(); }
    T& operator*() const { return *checked(); }

private:
    T* checked() const {
        if (!p_) {
            std::fprintf(stderr, "Service.%s used before the game manager built it\n", name_);
            std::abort();
        }
        return p_.get();
    }
    std::shared_ptr<T> p_;
    const char* name_;
};
