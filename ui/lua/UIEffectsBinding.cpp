/*
 * Registers the motion helpers and effect components as script classes. Bind runs two groups in
 * turn: the plain curve and path classes, then those based on Component. Fields are bound straight
 * to member pointers, whereas lambdas are used to pick an overload, fix an argument list or expose
 * a value through a getter alone. The quoted names are what scripts look up, so changing one
 * breaks its callers even though the C++ still builds.
 */
#include "ui/lua/UIEffectsBinding.h"

#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaClass.h"
#include "ui/effects/ParticleAlphaChange.h"
#include "ui/effects/ParticleMove.h"
#include "ui/motion/AEAnimationCurve.h"
#include "ui/motion/PathSpline.h"
#include "ui/render/VelmoPostProcessingController.h"
#include "ui/widgets/FrameAnimation.h"
#include "ui/widgets/GfxLayerTool.h"
#include "ui/widgets/VelmoCanvasGroup.h"

namespace {

// These two classes name no Component base: scripts get them from the static factories, not from
// an object in the scene.
void BindMotion(Lua::LuaState& state) {
    using Engine::float3;
    using P = PathSpline;
    // The Bezier factory is registered twice under one name, with three points and with four. Each
    // lambda spells out its parameters, which settles the C++ overload and gives the two script
    // signatures.
    Lua::LuaClass<PathSpline>(state, "PathSpline")
        .StaticMethod("CreateWithParams", [](std::vector<float3> c) { return P::CreateWithParams(std::move(c)); })
        .StaticMethod("CreateWithBezierControlPoints",
                      [](float3 a, float3 b, float3 c) { return P::CreateWithBezierControlPoints(a, b, c); })
        .StaticMethod(
            "CreateWithBezierControlPoints",
            [](float3 a, float3 b, float3 c, float3 d) { return P::CreateWithBezierControlPoints(a, b, c, d); })
        // The length follows the coefficients: both read-only to scripts.
        .Property("ParamsList", [](P& p) { return p.ParamsList; })
        .Property("TotalLength", [](P& p) { return p.TotalLength; })
        .Method("Evaluate", &P::Evaluate)
        .Method("GetDerivativeValue", &P::GetDerivativeValue)
        .Method("GetDerivative2Value", &P::GetDerivative2Value)
        .Method("GaussLengendrePathLength", &P::GaussLengendrePathLength)
        .Method("GaussLengendrePathLengthDerivative", &P::GaussLengendrePathLengthDerivative)
        .Method("ConvertPathLengthToT", &P::ConvertPathLengthToT)
        .Method("EvaluateS", &P::EvaluateS);

    // Only the generator is exposed; no fields or methods of an instance are registered under this
    // name.
    Lua::LuaClass<AEAnimationCurve>(state, "AEAnimationCurve")
        .StaticMethod("GenerateAnimCurve", &AEAnimationCurve::GenerateAnimCurve);
}

void BindComponents(Lua::LuaState& state) {
    using Engine::Component;
    using Engine::GameObject;
    using PP = VelmoPostProcessingController;
    // The four settings are fields of one component, as is Reset, which needs an instance.
    // ResetByGo and Resetlayer are static and take the object instead, so a script can call them
    // without fetching the component first. The three Check functions take neither.
    Lua::LuaClass<PP>(state, "VelmoPostProcessingController")
        .Base<Component>()
        .Field("enableFXAA", &PP::enableFXAA)
        .Field("enableBloom", &PP::enableBloom)
        .Field("threshold", &PP::threshold)
        .Field("intensity", &PP::intensity)
        .Method("Reset", &PP::Reset)
        .StaticMethod("ResetByGo", [](GameObject* go) { PP::ResetByGo(go); })
        .StaticMethod("Resetlayer", [](GameObject* go, int layer) { PP::Resetlayer(go, layer); })
        .StaticMethod("CheckASTC6X6", &PP::CheckASTC6X6)
        .StaticMethod("Check16SF", &PP::Check16SF)
        .StaticMethod("Check8UF", &PP::Check8UF);

    Lua::LuaClass<ParticleMove>(state, "ParticleMove")
        .Base<Component>()
        .Method("Play", &ParticleMove::Play)
        .Field("count", &ParticleMove::count)
        .Field("duration", &ParticleMove::duration)
        .Field("startLifetime", &ParticleMove::startLifetime)
        .Field("appearType", &ParticleMove::appearType);

    using PA = ParticleAlphaChange;
    // Scripts can reach the alpha in two ways: the field is bound to the member itself, so an
    // assignment runs no method, while SetAlpha is a call into the component.
    Lua::LuaClass<PA>(state, "ParticleAlphaChange")
        .Base<Component>()
        .Field("alpha", &PA::alpha)
        .Method("SetAlpha", &PA::SetAlpha)
        .Method("RefreshAllMat", &PA::RefreshAllMat);

    using CG = VelmoCanvasGroup;
    // As the fields are bound to members directly, changing includeInactive from a script doesn't
    // itself call RefreshAllComponents.
    Lua::LuaClass<CG>(state, "VelmoCanvasGroup")
        .Base<Component>()
        .Field("alpha", &CG::alpha)
        .Field("includeInactive", &CG::includeInactive)
        .Field("UseShadowCurve", &CG::UseShadowCurve)
        .Method("RefreshAllComponents", &CG::RefreshAllComponents);

    using FA = FrameAnimation;
    // Data only: scripts set up the animation through its fields, and no method to start or stop
    // it is registered here.
    Lua::LuaClass<FA>(state, "FrameAnimation")
        .Base<Component>()
        .Field("atlasName", &FA::atlasName)
        .Field("prefix", &FA::prefix)
        .Field("count", &FA::count)
        .Field("frameTime", &FA::frameTime)
        .Field("countTime", &FA::countTime);

    Lua::LuaClass<GfxLayerTool>(state, "GfxLayerTool")
        .Base<Component>()
        .Method("SetGfxLayer", &GfxLayerTool::SetGfxLayer)
        .Method("ResetToDefaultLayer", &GfxLayerTool::ResetToDefaultLayer);
}

} // namespace

void UIEffectsBinding::Bind(Lua::LuaState& state) {
    BindMotion(state);
    BindComponents(state);
}
