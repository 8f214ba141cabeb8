/*
 * Drives a Lua state through the engine's component callbacks. Awake builds the state, Start
 * requires the start-up modules, and only a complete load creates the looper that Update needs.
 * Until then, or after a failure, Update does nothing.
 */
#include "platform/lua/LuaClient.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/lua/DelegateFactory.h"
#include "platform/lua/LuaBinder.h"
#include "platform/lua/LuaEngineBinding.h"

namespace Lua {

namespace {
// Inherits the empty InitFiles list, so with this loader Start requires no modules and still
// finishes successfully.
class NoFiles : public LuaFileLoader {
public:
    std::optional<std::string> ReadFile(const std::string&) override { return std::nullopt; }
};
} // namespace

LuaClient::~LuaClient() {
    if (state_)
        state_->Close();
}

LuaClient* LuaClient::Instance() {
    return instance_.Get();
}

LuaState* LuaClient::GetMainState() {
    LuaClient* c = Instance();
    return c ? c->State() : nullptr;
}

std::shared_ptr<LuaFileLoader> LuaClient::InitLoader() {
    return std::make_shared<NoFiles>();
}

// instance_ is set first, so code run by the binding steps already gets this client from
// Instance().
void LuaClient::Awake() {
    instance_ = this;
    state_ = std::make_unique<LuaState>();
    state_->SetLoader(InitLoader());
    LuaEngineBinding::Bind(*state_);
    LuaBinder::Bind(*state_);
    DelegateFactory::Register(*state_);
}

// The first failure ends the loop: with modules a, b, c and b throwing, a stays loaded, c is never
// required and loadFinished_ stays false.
void LuaClient::Start() {
    if (!State())
        return;
    std::vector<std::string> files;
    try {
        files = state_->Loader()->InitFiles();
    } catch (const std::exception& e) {
        Fail(std::string("start-up script list cannot be read: ") + e.what());
        return;
    }
    for (const std::string& file : files) {
        try {
            state_->Require(file);
        } catch (const std::exception& e) {
            Fail("start-up script '" + file + "' failed to load: " + e.what());
            return;
        }
    }
    loadFinished_ = true;
    OnLoadFinished();
}

void LuaClient::Fail(const std::string& error) {
    loadError_ = error;
    Engine::Debug::LogError("[Lua] " + error);
}

// The looper exists before the event fires, so handlers can already use Looper().
void LuaClient::OnLoadFinished() {
    looper_ = std::make_unique<LuaLooper>(*state_);
    OnInitFinished.Invoke();
}

void LuaClient::Update() {
    if (looper_)
        looper_->Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
}

// The looper was built on *state_, so it goes before the state closes.
void LuaClient::OnDestroy() {
    looper_.reset();
    if (state_)
        state_->Close();
}

} // namespace Lua
