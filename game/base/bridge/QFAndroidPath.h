#pragma once
// The app's internal files folder (the persistent data folder here).
#include <string>

class QFAndroidPath {
public:
    static std::string GetInternalFilePath();
};
