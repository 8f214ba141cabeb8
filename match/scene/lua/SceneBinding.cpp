/*
 * Registers the table scene's components with a Lua state, so that scripts can reach their fields
 * and methods. The strings given here are the names scripts use, so a C++ member can be renamed
 * freely, while changing a string breaks the scripts that use it. Component types are registered
 * with Component as their base; the two groups of static values are registered on empty local
 * types instead. Bind creates no component, it only describes the types.
 */
#include "match/scene/lua/SceneBinding.h"

#include "match/scene/ChangeTableCloth.h"
#include "match/scene/Cue3DSet.h"
#include "match/scene/DisableInMode.h"
#include "match/scene/InPocketTimeController.h"
#include "match/scene/PlayAgainMenu.h"
#include "match/scene/ShotSlider.h"
#include "match/scene/Targeting2DManager.h"
#include "match/scene/lua/CueController.h"
#include "match/scene/lua/GameRegionTouchTrigger.h"
#include "match/scene/lua/InputController.h"
#include "platform/lua/LuaClass.h"
#include "playback/PerformanceStaticParams.h"

void SceneBinding::Bind(Lua::LuaState& state) {
    using Engine::Component;
    using T = Targeting2DManager;
    // point is held in a Ref, so a getter and setter pair translates between it and the raw
    // pointer scripts handle. rectTransform gets a getter alone and has no setter registered.
    Lua::LuaClass<T>(state, "Targeting2DManager")
        .Base<Component>()
        .Property(
            "point", [](T& t) { return t.point.Get(); }, [](T& t, Engine::RectTransform* r) { t.point = r; })
        .Property("rectTransform", [](T& t) { return t.rectTransform.Get(); })
        .Field("radius", &T::radius)
        .Field("currentRadius", &T::currentRadius)
        .Field("localPosition", &T::localPosition)
        .Field("checkLocalPosition", &T::checkLocalPosition)
        .Field("canControl", &T::canControl)
        .Method("SetPointTargetingPosition", &T::SetPointTargetingPosition)
        .Method("Resset", &T::Resset)
        .Method("SetCuePosition", &T::SetCuePosition);

    // Registered with its base alone: the slider and image references are not bound here.
    Lua::LuaClass<ShotSlider>(state, "ShotSlider").Base<Component>();
    Lua::LuaClass<ChangeTableCloth>(state, "ChangeTableCloth")
        .Base<Component>()
        .Method("OnValueChangeToCloth", &ChangeTableCloth::OnValueChangeToCloth);
    // thisInMode belongs to one instance, while curDesignMode is static, one value shared by all
    // instances.
    Lua::LuaClass<DisableInMode>(state, "DisableInMode")
        .Base<Component>()
        .Enum("DesignMode", {std::pair{"Shot3D", DesignMode::Shot3D}, std::pair{"Most2D", DesignMode::Most2D}})
        .Field("thisInMode", &DisableInMode::thisInMode)
        .StaticField("curDesignMode", &DisableInMode::curDesignMode);
    Lua::LuaClass<PlayAgainMenu>(state, "PlayAgainMenu")
        .Base<Component>()
        .Property("wasOpened", &PlayAgainMenu::wasOpened)
        .Method("Show", &PlayAgainMenu::Show)
        .Method("ShowMainPlayer", &PlayAgainMenu::ShowMainPlayer)
        .Method("Hide", &PlayAgainMenu::Hide)
        .Method("HidePlayAgainButton", &PlayAgainMenu::HidePlayAgainButton);
    Lua::LuaClass<Cue3DSet>(state, "Cue3DSet").Base<Component>().Method("Set", &Cue3DSet::Set);
    // These three add no members of their own to the binding, as their behaviour is in their Lua
    // modules.
    Lua::LuaClass<CueController>(state, "CueController").Base<Component>();
    Lua::LuaClass<InputController>(state, "InputController").Base<Component>();
    Lua::LuaClass<GameRegionTouchTrigger>(state, "GameRegionTouchTrigger").Base<Component>();

    using P = PerformanceStaticParams;
    // LuaClass takes a type argument, and this empty one fills it. The fields are registered by
    // the address of P's statics, not as copies of their present values.
    struct Performance {};
    Lua::LuaClass<Performance>(state, "PerformanceStaticParams")
        .StaticField("TrailParamN", &P::TrailParamN)
        .StaticField("TrailParamA", &P::TrailParamA)
        .StaticField("TrailParamB", &P::TrailParamB)
        .StaticField("TrailParamC", &P::TrailParamC)
        .StaticField("PocketSlideRailInterval0", &P::PocketSlideRailInterval0)
        .StaticField("PocketSlideRailInterval1", &P::PocketSlideRailInterval1)
        .StaticField("PocketSlideRailInterval2", &P::PocketSlideRailInterval2)
        .StaticField("PocketSlideRailInterval3", &P::PocketSlideRailInterval3)
        .StaticField("PocketSlideRailInterval4", &P::PocketSlideRailInterval4)
        .StaticField("PocketSlideRailInterval5", &P::PocketSlideRailInterval5)
        .StaticField("SlideRailInitVelocity", &P::SlideRailInitVelocity);

    using I = InPocketTimeController;
    // Same pattern as Performance: the local type carries the registration, and the values and
    // functions are those of I.
    struct InPocket {};
    Lua::LuaClass<InPocket>(state, "InPocketTimeController")
        .StaticField("useCount", &I::useCount)
        .StaticField("targetFixedDeltaTime", &I::targetFixedDeltaTime)
        .StaticField("originalFixedDeltaTime", &I::originalFixedDeltaTime)
        .StaticMethod("Init", &I::Init)
        .StaticMethod("AddCount", &I::AddCount)
        .StaticMethod("MinusCount", &I::MinusCount)
        .StaticMethod("ClearCount", &I::ClearCount);
}
