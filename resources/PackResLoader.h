#pragma once

// Loads one asset that lives in a downloadable content pack: asks the pack manager
// whether the pack's file for the asset is present and current, has it downloaded
// when needed, and only then loads the asset from the asset containers. Requests that
// cannot be checked at once wait in one queue shared by all loaders, served one at a
// time (only the head is checked). A loader answers only its latest request: a newer
// request on the same loader silently supersedes an older one. A destroyed loader
// leaves the queue and is never called back. Main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Texture2D.h"
#include "resources/PackHotfixState.h"

namespace Velmo::Resources {

class PackResLoader : public Engine::Component {
public:
    using CheckCallback = std::function<void(int checkId)>;
    template <typename T>
    using LoadCallback = std::function<void(const std::string& path, T* asset)>;
    // Loads a checked asset from the asset containers, without caching, object pool or
    // device-tier lookup; instantiate: a new copy. The asset-container manager installs
    // it; none installed: every load gives none.
    using ContainerLoad = std::function<Engine::Object*(const std::string& path, bool instantiate)>;
    static inline ContainerLoad LoadFromContainers;

    PackResLoader() = default;
    // A copy made by Instantiate starts idle, outside the queue.
    PackResLoader(const PackResLoader& other) : Component(other) {}
    ~PackResLoader() override;

    int PackID = -1;
    std::string PackFinePath;   // the asset path asked for
    std::string PackFineName;   // its asset name (lower case, no folder, no extension)
    int CheckID = 0;            // identifies the latest request
    CheckCallback PackCallback; // kept while queued
    bool IsChecking = false;

    // Calls callback(check id) once the asset's pack file is fine (needUpdate false and
    // present: before returning); nothing when the check fails or the request is superseded.
    void CheckPackFine(int packID, const std::string& finePath, CheckCallback callback, bool needUpdate);
    void LoadTexture2D(int packID, const std::string& finePath, LoadCallback<Engine::Texture2D> callback,
                       bool needUpdate);
    void LoadGameObject(int packID, const std::string& finePath, LoadCallback<Engine::GameObject> callback,
                        bool needUpdate);
    void LoadOriginalAsset(int packID, const std::string& finePath, LoadCallback<Engine::Object> callback,
                           bool needUpdate);
    void LoadInstantiateAsset(int packID, const std::string& finePath, LoadCallback<Engine::Object> callback,
                              bool needUpdate);

    // The check id of a request: hash of the pack id exclusive-or hash of the asset name.
    static int MakeCheckID(int packID, const std::string& fineName);

    static void TryEnqueue(PackResLoader* loader, CheckCallback callback);
    // Checks the queue head when it is not checked already.
    static void TryDequeue();
    static void Clear();
    // Loaders waiting, oldest first (transient: do not keep).
    static const std::vector<PackResLoader*>& RequestQueue() { return s_RequestQueue; }

protected:
    void OnDestroy() override;

private:
    template <typename T>
    void Load(int packID, const std::string& finePath, LoadCallback<T> callback, bool needUpdate, bool instantiate);
    void OnCheckState(std::uint64_t request, int checkId, const CheckCallback& callback, PackHotfixState state);
    void Leave();
    static void Remove(PackResLoader* loader);
    static void OnHeadState(std::int64_t loaderId, std::uint64_t request, int checkId, std::uint64_t turn,
                            PackHotfixState state);
    static PackResLoader* Live(std::int64_t loaderId);

    bool gone_ = false;
    std::uint64_t request_ = 0; // bumped by every request (equal paths share a check id)

    static inline std::vector<PackResLoader*> s_RequestQueue;
    // The head check under way: its turn; a new turn (or Clear) makes its answer stale.
    static inline std::uint64_t s_headTurn = 0;
    static inline bool s_headChecking = false;
};

} // namespace Velmo::Resources
