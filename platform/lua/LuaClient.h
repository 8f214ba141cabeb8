#pragma once

// The script runtime's client component.
//   Awake   creates the state: standard libraries, the file loader from
//           InitLoader, the engine bindings and the game's binding hooks
//           (LuaBinder, DelegateFactory);
//   Start   loads the start-up modules the loader lists, in order; when all have
//           loaded, OnLoadFinished creates the looper and raises OnInitFinished.
//           A module that is missing or fails stops the loading with an error in
//           the engine log naming it, and init-finished never comes;
//   Update  drives the looper (the per-frame script update);
//   OnDestroy  closes the runtime: every reference to it turns invalid.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/lua/LuaFileLoader.h"
#include "platform/lua/LuaLooper.h"
#include "platform/lua/LuaState.h"

namespace Lua {

class LuaClient : public Engine::Component {
public:
    LuaClient() = default;
    LuaClient(const LuaClient&) = delete;
    ~LuaClient() override;

    // The live client (the last one created), or null.
    static LuaClient* Instance();
    // The live client's open state, or null.
    static LuaState* GetMainState();
    // Raised once per client when its start-up modules have loaded.
    static inline Engine::Event<> OnInitFinished;

    LuaState* State() const { return state_ && state_->IsOpen() ? state_.get() : nullptr; }
    LuaLooper* Looper() const { return looper_.get(); }
    bool LoadFinished() const { return loadFinished_; }
    // Why loading stopped; empty while it has not failed.
    const std::string& LoadError() const { return loadError_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The loader of script files; the default reads nothing.
    virtual std::shared_ptr<LuaFileLoader> InitLoader();
    // Runs when every start-up module has loaded; subclasses call this first.
    virtual void OnLoadFinished();

private:
    void Fail(const std::string& error);

    std::unique_ptr<LuaState> state_;
    std::unique_ptr<LuaLooper> looper_;
    bool loadFinished_ = false;
    std::string loadError_;
    static inline Engine::Ref<LuaClient> instance_;
};

} // namespace Lua
