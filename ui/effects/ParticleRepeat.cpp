/*
 * Update plays nothing until more than timeInterval has passed since timeStart; it then restarts
 * that timer and starts at most one system, noting the time in timeList.
 */
#include "ui/effects/ParticleRepeat.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void ParticleRepeat::Update() {
    if (list.empty())
        return;
    const float now = Engine::Time::time();
    // The list may be changed from outside: the stamps follow its size.
    timeList.resize(list.size(), now);
    if (!started_) {
        started_ = true;
        timeStart = now;
        // All stamps begin at the first update's time, so the first play comes a full interval
        // later.
        for (float& t : timeList)
            t = now;
    }
    if (now - timeStart <= timeInterval)
        return;
    timeStart = now;
    const int size = static_cast<int>(list.size());
    for (int pick = 0; pick < size; ++pick) {
        const size_t i = static_cast<size_t>(Engine::Random::Range(0, size));
        if (timeStart - timeList[i] > timeInterval) {
            timeList[i] = timeStart;
            if (Engine::ParticleSystem* s = list[i].Get())
                s->Play(true);
            return;
        }
    }
}
