#include "ui/AnimationSyncBaseHelper.h"

#include "ui/AnimationUpdater.h"

void AnimationSyncBaseHelper::Awake() {
    AnimationUpdater::Instance()->Register(this);
}

void AnimationSyncBaseHelper::OnDestroy() {
    // Never creates an updater while the scene is torn down.
    if (AnimationUpdater* updater = AnimationUpdater::Existing())
        updater->Unregister(this);
}
