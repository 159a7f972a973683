#pragma once
// A small reader of "--name value" and "--flag" command-line options.
#include <optional>
#include <string>
#include <vector>

namespace tools {

class ArgList {
public:
    ArgList(int argc, char** argv);

    // True (and consumed) when the flag is present.
    bool Flag(const std::string& name);
    // The value after the last occurrence of the option; consumed. A missing value is an error.
    std::optional<std::string> Value(const std::string& name);
    // Every value of a repeatable option; consumed.
    std::vector<std::string> Values(const std::string& name);
    // Arguments nobody asked for, and options that lacked their value.
    std::vector<std::string> Errors() const;

private:
    std::vector<std::string> args_;
    std::vector<bool> used_;
    std::vector<std::string> errors_;
};

// Decimal port 0..65535.
std::optional<int> ParsePort(const std::string& text);

}  // namespace tools
