/*
 * Drives the animations of a row of sibling boxes from one component. Start gathers the siblings
 * that share this object's name and disables the component on the others; Update then counts time
 * and restarts one box's animation per wait.
 */
#include "ui/BoxAnimationControll.h"

#include <algorithm>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/spine/SkeletonGraphic.h"

void BoxAnimationControll::Start() {
    CONSTTIME = Engine::Random::Range(2.0f, 3.0f);
    Trans.clear();
    Engine::Transform* parent = transform().parent();
    if (!parent) {
        Trans.emplace_back(gameObject());
    } else {
        for (int i = 0; i < parent->childCount(); ++i)
            if (Engine::GameObject* box = parent->GetChild(i)->gameObject(); box->name() == gameObject()->name())
                Trans.emplace_back(box);
    }
    // The last sibling comes first, so Start reaches the same choice whichever box runs it.
    std::reverse(Trans.begin(), Trans.end());
    for (size_t i = 1; i < Trans.size(); ++i)
        if (Engine::GameObject* box = Trans[i].Get())
            if (auto* other = box->GetComponent<BoxAnimationControll>())
                other->SetEnabled(false);
}

void BoxAnimationControll::Update() {
    // A count of 0 would make the modulo below divide by zero.
    if (Trans.empty() || AnimationCount <= 0)
        return;
    CurrentTime += Engine::Time::deltaTime();
    // With CONSTTIME 2.4 and SPACERATE 4, box 0 waits 2.4 s and the others 0.6 s.
    const float wait = Index > 0 ? CONSTTIME / SPACERATE : CONSTTIME;
    if (CurrentTime <= wait)
        return;
    CurrentTime = 0.0f;
    Index = std::clamp(Index, 0, static_cast<int>(Trans.size()) - 1);
    Engine::GameObject* box = Trans[static_cast<size_t>(Index)].Get();
    if (box) {
        auto* spine = box->GetComponent<Engine::Spine::SkeletonGraphic>();
        if (spine && spine->enabled()) {
            spine->SetAnimationName(""); // the same animation starts again
            spine->SetAnimationName(IDLE);
        }
        Index = (Index + 1) % std::min(AnimationCount, static_cast<int>(Trans.size()));
        return;
    }
    // The box is gone: the next one moves into its index, which is then wrapped to the shorter
    // list.
    Trans.erase(Trans.begin() + Index);
    const int bound = std::min(AnimationCount, static_cast<int>(Trans.size()));
    Index = bound > 0 ? Index % bound : 0;
}
