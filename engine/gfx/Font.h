#pragma once
// A font face by file. The UI lays text out with a CPU font atlas built from these files (see
// engine/ui/text/UiFonts.h); a Font loaded from Resources names the face a label asks for.
#include <filesystem>
#include <string>

namespace engine {

class Font {
public:
    std::string name;
    std::filesystem::path file;
    bool bold = false;

    // DejaVu Sans and DejaVu Sans Bold from Debian's fonts-dejavu-core (they have × ÷ −).
    static const Font& defaultRegular();
    static const Font& defaultBold();
};

}  // namespace engine
