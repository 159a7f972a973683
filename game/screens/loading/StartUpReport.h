#pragma once
// What the start-up tells the program around it: each step as a line, and the popup it ended on
// when it cannot go on. Plain hooks, empty unless the program sets them.
#include <functional>
#include <string>
#include <string_view>

class StartUpReport {
public:
    enum class End { SavedDataError, MasterDataError, ForceUpdate };
    struct Failure {
        End end = End::MasterDataError;
        std::string title;  // the popup's title and text
        std::string body;
    };

    static inline std::function<void(std::string_view)> OnStep;
    static inline std::function<void(const Failure&)> OnFailure;

    static void Step(std::string_view line) {
        if (OnStep) OnStep(line);
    }
    static void Fail(const Failure& failure) {
        if (OnFailure) OnFailure(failure);
    }
};
