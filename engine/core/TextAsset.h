#pragma once
// A text or binary asset: Resources::load<TextAsset>("Data/x") reads <assetsDir>/Data/x.txt,
// .json, .bytes or .csv (first that exists), unless registered in code.
#include <string>

namespace engine {

struct TextAsset {
    std::string text;  // the file's bytes as they are
    const std::string& bytes() const { return text; }
};

}  // namespace engine
