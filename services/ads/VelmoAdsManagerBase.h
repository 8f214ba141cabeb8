#pragma once

// What the ad back ends share: a singleton scene component (kept across scene loads,
// named after the back end's class) that owns the configuration, the script callbacks
// and the queue that moves every script callback onto the main thread; it drains the
// queue every frame. Event-handle calls are made by the back end directly.

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ActionQueue.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TypeName.h"
#include "services/ads/AdMediationNames.h"
#include "services/ads/AdsMode.h"
#include "services/ads/IVelmoAdCustomRequest.h"
#include "services/ads/IVelmoAdsEventHandle.h"
#include "services/ads/IVelmoAdsManager.h"
#include "services/ads/IntegrationType.h"

namespace Velmo::Ads::Base {

template <typename T>
class VelmoAdsManagerBase : public Engine::Component, public IVelmoAdsManager {
public:
    using Str = const std::string&;

    // Creation belongs on the main thread.
    static T* Instance() {
        if (T* live = Existing())
            return live;
        Engine::GameObject* go = Engine::GameObject::Create(Engine::SimpleTypeName<T>());
        Engine::SceneManager::DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }
    // The live instance, without creating one.
    static T* Existing() {
        const std::int64_t id = _instance.load(std::memory_order_acquire);
        return id ? static_cast<T*>(Engine::Object::FindByInstanceID(id)) : nullptr;
    }

    bool IsInitialized = false;
    std::function<void(Str funcName)> OnCallBackArg0;
    std::function<void(Str funcName, Str adUnitID)> OnCallBackArg1;
    std::function<void(Str funcName, Str adUnitID, Str mediationName)> OnCallBackArg2;
    std::function<void(Str funcName, Str adUnitID, Str mediationName, Str type, double amount)> OnCallBackArg4;
    std::function<void(Str funcName, Str adUnitID, Str mediationName, Str value, Str currency, Str precision)>
        OnCallBackArg5;
    std::function<void(Str funcName, Str adUnitID, Str mediationName, Str value, Str lifeTimeValue, Str currency,
                       Str precision)>
        OnCallBackArg6;
    std::shared_ptr<IVelmoAdsEventHandle> EventHandle;
    int AdValueK = 1000000;
    IntegrationType Integration = IntegrationType::AdMob;
    std::string Key;
    std::vector<std::string> AdRewardUnits;
    std::vector<std::string> AdInterestUnits;
    std::vector<std::string> AdBannerUnits;
    bool EnableAutoLoad = false;
    AdsMode LoadOnInit = AdsMode::NONE;
    bool IsTest = false;
    bool TagForConsent = true;
    bool enabledAdImpressionRevenueLog = false;

    virtual void Init() = 0;

    void InitAds(Str key, std::vector<std::string> adRewardUnits, std::vector<std::string> adInterestUnit,
                 std::vector<std::string> adBannerUnit, bool enableAutoLoad, AdsMode loadOnInit) {
        Key = key;
        AdRewardUnits = std::move(adRewardUnits);
        AdInterestUnits = std::move(adInterestUnit);
        AdBannerUnits = std::move(adBannerUnit);
        EnableAutoLoad = enableAutoLoad;
        LoadOnInit = loadOnInit;
        Init();
    }
    void SetTest(bool isTest) { IsTest = isTest; }
    void SetTagForConsent(bool tag) { TagForConsent = tag; }
    void SetCustomRequest(std::shared_ptr<IVelmoAdCustomRequest> request) { _customRequest = std::move(request); }

    static void InsertMediationName(Str mediationName, int index) { AdMediationNames::Insert(mediationName, index); }
    static std::string GetSimpleMediationName(Str mediationAdapterClassName) {
        return AdMediationNames::Simplify(mediationAdapterClassName);
    }

    void ClearAllCallbacks() {
        OnCallBackArg0 = nullptr;
        OnCallBackArg1 = nullptr;
        OnCallBackArg2 = nullptr;
        OnCallBackArg4 = nullptr;
        OnCallBackArg5 = nullptr;
        OnCallBackArg6 = nullptr;
    }

    // Any thread; the action runs during the next drain on the main thread.
    void DoActionInMainThread(std::function<void()> action) { _actionQueue->Post(std::move(action)); }

    // Script callbacks, any thread: each field is read when the call runs on the main
    // thread (unset by then: dropped). Mediation names are shortened at once.
    void OnCallback(Str funcName) {
        Post([this, f = funcName] {
            if (OnCallBackArg0)
                OnCallBackArg0(f);
        });
    }
    void OnCallback(Str funcName, Str adUnitID) {
        Post([this, f = funcName, u = adUnitID] {
            if (OnCallBackArg1)
                OnCallBackArg1(f, u);
        });
    }
    void OnCallback(Str funcName, Str adUnitID, Str mediationName) {
        Post([this, f = funcName, u = adUnitID, m = GetSimpleMediationName(mediationName)] {
            if (OnCallBackArg2)
                OnCallBackArg2(f, u, m);
        });
    }
    void OnCallback(Str funcName, Str adUnitID, Str mediationName, Str type, double amount) {
        Post([this, f = funcName, u = adUnitID, m = GetSimpleMediationName(mediationName), t = type, amount] {
            if (OnCallBackArg4)
                OnCallBackArg4(f, u, m, t, amount);
        });
    }
    void OnCallback(Str funcName, Str adUnitID, Str mediationName, Str value, Str currency, Str precision) {
        Post([this, f = funcName, u = adUnitID, m = GetSimpleMediationName(mediationName), v = value, c = currency,
              p = precision] {
            if (OnCallBackArg5)
                OnCallBackArg5(f, u, m, v, c, p);
        });
    }
    void OnCallback(Str funcName, Str adUnitID, Str mediationName, Str value, Str lifeTimeValue, Str currency,
                    Str precision) {
        Post([this, f = funcName, u = adUnitID, m = GetSimpleMediationName(mediationName), v = value, l = lifeTimeValue,
              c = currency, p = precision] {
            if (OnCallBackArg6)
                OnCallBackArg6(f, u, m, v, l, c, p);
        });
    }

    // The hook's answer, or none without a hook.
    virtual std::any RequestCustomAdReward() {
        return _customRequest ? _customRequest->RequestCustomAdReward() : std::any();
    }
    virtual std::any RequestCustomInterstitialAd() {
        return _customRequest ? _customRequest->RequestCustomInterstitialAd() : std::any();
    }
    virtual std::any RequestCustomBannerAd(AdPosition position) {
        return _customRequest ? _customRequest->RequestCustomBannerAd(position) : std::any();
    }

    void SetGDPRConsent(bool consent) final { _isGDPRConsent = consent; }
    void SetCCPAConsent(bool consent) final { _isCCPAConsent = consent; }
    void SetScreenResolution(int width, int height) final {
        _screenWidth = width;
        _screenHeight = height;
    }

    bool GDPRConsent() const { return _isGDPRConsent; }
    bool CCPAConsent() const { return _isCCPAConsent; }
    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // Callbacks waiting for the next drain.
    std::size_t PendingCallbacks() const { return _actionQueue->Count(); }

protected:
    VelmoAdsManagerBase() {
        if (!Existing())
            _instance.store(GetInstanceID(), std::memory_order_release);
    }

    // A failing script callback must not stop the others.
    void Update() override {
        Engine::ActionQueue::Action action;
        while (_actionQueue->TryPop(action)) {
            try {
                if (action)
                    action();
            } catch (...) {
            }
        }
    }
    // Whatever is still queued or posted later (an SDK callback that outlives the
    // back end) is dropped.
    void OnDestroy() override { _actionQueue->Close(); }

    // The queue, for SDK callbacks that must not keep the back end alive.
    std::weak_ptr<Engine::ActionQueue> Queue() const { return _actionQueue; }

    bool _isGDPRConsent = true;
    bool _isCCPAConsent = true;
    int _screenWidth = 0;
    int _screenHeight = 0;
    std::shared_ptr<IVelmoAdCustomRequest> _customRequest;

private:
    void Post(std::function<void()> action) { _actionQueue->Post(std::move(action)); }

    inline static std::atomic<std::int64_t> _instance{0};
    std::shared_ptr<Engine::ActionQueue> _actionQueue = std::make_shared<Engine::ActionQueue>();
};

} // namespace Velmo::Ads::Base
