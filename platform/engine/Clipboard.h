#pragma once

// The system clipboard as text. Headless it is a text held by the process.

#include <string>

namespace Engine {

class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& text);
};

} // namespace Engine
