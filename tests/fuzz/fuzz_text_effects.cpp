// libFuzzer harness: a text shown with inline image tags and bent along a circle
// (TextInsertImageEffect, CurveText, CurveTitleText, BetterOutline): the first byte
// picks the radius and the font size, the second names which children exist
// ("coin", "gem"), the rest is the text, any bytes. The mesh must be rebuilt with
// every vertex finite, and the tags found must lie inside the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/BetterOutline.h"
#include "ui/CurveText.h"
#include "ui/CurveTitleText.h"
#include "ui/TextInsertImageEffect.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    Engine::Runtime::Reset();
    BetterOutline::_hasInit = true;
    BetterOutline::_isLowLevel = (data[1] & 4) != 0;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    auto* go = Engine::GameObject::Create("text");
    go->AddComponent<Engine::RectTransform>();
    auto* t = go->AddComponent<TextInsertImageEffect>();
    t->font = std::make_shared<Engine::Font>();
    t->fontSize = data[0] % 64;
    for (const char* name : {"coin", "gem"}) {
        if ((data[1] & (name[0] == 'c' ? 1 : 2)) == 0)
            continue;
        auto* child = Engine::GameObject::Create(name, &go->transform());
        child->AddComponent<Engine::RectTransform>();
        child->AddComponent<Engine::Image>();
    }
    const int radius = static_cast<int>(data[0]) - 128;
    if (data[1] & 8)
        go->AddComponent<CurveText>()->radius = radius;
    else
        go->AddComponent<CurveTitleText>()->radius = radius;
    if (data[1] & 16)
        go->AddComponent<BetterOutline>();
    t->SetText(text);
    Engine::Runtime::RunFrame(0.02f);
    for (const Engine::UIVertex& v : t->vertices())
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y))
            __builtin_trap();
    const size_t chars = Engine::Font::CodePoints(text).size();
    for (const auto& tag : TextInsertImageEffect::FindTags(text))
        if (tag.position + tag.length > chars)
            __builtin_trap();
    Engine::Runtime::Reset();
    return 0;
}
