#pragma once
// Plain single-instance objects (database model, SQL helper, region and privacy services).
// The instance is created on first use and lives until the process ends.

template <typename T>
class Singleton {
public:
    static T& I() {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
};
