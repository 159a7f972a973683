#pragma once
// The body of a finished response, as bytes and as text (one buffer: the text is the bytes read
// as UTF-8 by whoever uses it).
#include <string>

struct DownloadHandler {
    std::string data;

    const std::string& text() const { return data; }
};
