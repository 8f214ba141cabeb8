/*
 * Gives the scripts file, digest, clipboard and device helpers, and clears the game down before a
 * restart. The file calls share one path: a name is resolved inside the persistent data folder,
 * then read or written there, with writes on the calling thread or on a worker. Script messages
 * are stored with a length and an id in front, and are read back through the network buffer's own
 * protocol reader. The restart entry points run CleanBeforeRestart first and then ask the
 * launcher, if there is one, to start again.
 */
#include "game/UtilsVoruPart.h"

#include <charconv>
#include <memory>
#include <sstream>

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/Lua/LuaStateManager.h"
#include "core/Tools/Digest.h"
#include "core/Tools/SystemInfoHelper.h"
#include "core/Tools/Utils.h"
#include "core/native/NativeUtils.h"
#include "game/GameLauncher.h"
#include "game/GlobalManagerUtils.h"
#include "game/VoruHotfixManager.h"
#include "net/ByteBuffer.h"
#include "net/HttpRequestHelper.h"
#include "net/NetClientManager.h"
#include "net/ProtocolFactory.h"
#include "platform/engine/Application.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/Workers.h"
#include "platform/engine/ui/ColorUtility.h"
#include "platform/lua/LuaState.h"
#include "platform/native/Device.h"
#include "resources/DeviceLevel/DeviceLevel.h"
#include "resources/ResourcesManager.h"
#include "resources/SoundManager.h"
#include "ui/UIManager.h"
#include "update/DownloadManager.h"
#include "update/PackHotfixManager.h"
#include "update/UICheckHotfix.h"

namespace Velmo::Core::Tools {

namespace {

// The file a script names, inside the persistent data folder; none (logged) when
// the name is refused.
std::optional<std::filesystem::path> FileOf(const std::string& name) {
    std::string why;
    if (!Engine::Files::IsValidName(name, Engine::Files::NameForm::RelativePath, &why)) {
        Engine::Debug::LogError("Refused file name \"" + name + "\": " + why);
        return std::nullopt;
    }
    return Engine::Files::Resolve(Engine::Application::persistentDataPath(), name,
                                  Engine::Files::NameForm::RelativePath);
}

// Logs the reason for a failure itself, so callers only have to stop on false.
bool Write(const std::filesystem::path& file, std::string_view data) {
    std::string why;
    if (Engine::Files::TryWriteAtomic(file, data, &why))
        return true;
    Engine::Debug::LogError("Cannot write " + file.string() + ": " + why);
    return false;
}

// Appends the lowest bytes of v, least significant first, whatever the byte order of the machine:
// 0x1234 with bytes = 2 becomes 34 12.
void PutLE(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

void UtilsVoruPart::WriteTextFile(const std::string& name, const std::string& content, Callback callback) {
    // Empty content counts as nothing to do: an existing file is not emptied, nothing is logged
    // and the callback is not called.
    if (name.empty() || content.empty())
        return;
    auto file = FileOf(name);
    if (!file || !Write(*file, content))
        return;
    if (callback)
        callback();
}

Engine::Routine UtilsVoruPart::WriteTextFileAsync(std::string name, std::string content, Callback callback) {
    if (name.empty() || content.empty())
        co_return;
    auto file = FileOf(name);
    if (!file)
        co_return;
    struct Result {
        bool written = false;  // set by the worker
        bool finished = false; // set on the main thread once the worker handed back
    };
    // Shared between the worker, its hand-back and this task, so the flags stay valid if the task
    // is destroyed while the write is still running.
    auto result = std::make_shared<Result>();
    // The worker owns its copies of the path and the text and touches nothing in the task's frame.
    // It sets written before the hand-back sets finished, so written is read only after the wait
    // has ended.
    Engine::Workers::Run([result, f = *file, c = std::move(content)] { result->written = Write(f, c); },
                         [result] { result->finished = true; });
    // A named awaiter: GCC 12 destroys captures of a temporary awaiter twice.
    const Result* state = result.get();
    // The raw pointer is enough for the awaiter, since result lives in the same frame and is
    // destroyed after it.
    Engine::WaitUntil finished{[state] { return state->finished; }};
    co_await finished;
    if (result->written && callback)
        callback();
}

Engine::Routine UtilsVoruPart::WriteTextFileByFiles(std::vector<std::string> names, std::vector<std::string> contents,
                                                    Callback callback) {
    // The shorter list decides: three names with two contents write two files, and the third name
    // is ignored without a message.
    size_t n = std::min(names.size(), contents.size());
    // The files are written one after another. The callback runs once for each file written, not
    // once at the end, and a failed file does not stop those after it.
    for (size_t i = 0; i < n; ++i)
        co_await WriteTextFileAsync(names[i], contents[i], callback);
}

void UtilsVoruPart::WriteFileWithTimeName(const std::string& prefix, const std::string& content) {
    // The name is exact to the second, so two calls with the same prefix within one second use the
    // same file and the later text replaces the earlier.
    WriteTextFile(prefix + Engine::DateTime::Now().ToString("yyyyMMddHHmmss") + ".txt", content, nullptr);
}

void UtilsVoruPart::WriteLuaProtoFile(const std::string& name, std::uint16_t id, const std::string& data,
                                      Callback callback) {
    // Only the name must be non-empty here; unlike WriteTextFile, empty data is passed on to the
    // encoder.
    if (name.empty())
        return;
    auto file = FileOf(name);
    if (!file)
        return;
    std::vector<std::uint8_t> body;
    try {
        body = Networking::ProtocolFactory::Instance().GetLuaProtocolBytes({id, data});
    } catch (const std::exception& e) {
        Engine::Debug::LogError("WriteLuaProtoFile " + name + ": " + e.what());
        return;
    }
    std::string bytes;
    // The length covers the two id bytes and the body, but not its own four bytes. A 10-byte body
    // gives the length 12, stored as 0C 00 00 00, and a file of 16 bytes.
    PutLE(bytes, static_cast<std::uint32_t>(body.size() + 2), 4);
    PutLE(bytes, id, 2);
    bytes.append(reinterpret_cast<const char*>(body.data()), body.size());
    if (!Write(*file, bytes))
        return;
    if (callback)
        callback();
}

std::string UtilsVoruPart::DecodeLuaProtoFile(const std::string& bytes) {
    try {
        // Tested on the full size_t value, before the size is narrowed to int and a buffer of that
        // size is made.
        if (bytes.size() > static_cast<size_t>(Core::Tools::ByteBuffer::MAX_CONSTRUCT))
            return {};
        // Empty input still asks for a capacity of 1, never 0.
        Networking::ByteBuffer buffer(bytes.empty() ? 1 : static_cast<int>(bytes.size()));
        std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        buffer.WriteBytes(raw, static_cast<int>(raw.size()));
        auto protos = buffer.ReadProtocol();
        if (!protos || protos->size() != 1)
            return {};
        // A single message of another type fails the cast and gives "" as well.
        if (auto* msg = dynamic_cast<Networking::RltLuaMessage*>(protos->front().get()))
            return msg->Data;
        return {};
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("ReadLuaProtoFile: ") + e.what());
        return {};
    }
}

// With a name and a callback given, the callback runs in every case handled here. A refused name,
// a failed read and undecodable bytes all arrive as "", which the caller cannot tell from a
// message with empty data.
void UtilsVoruPart::ReadLuaProtoFile(const std::string& name, const std::function<void(const std::string&)>& callback) {
    if (!callback || name.empty())
        return;
    std::string data;
    try {
        if (auto file = FileOf(name))
            data = DecodeLuaProtoFile(Engine::Files::ReadGuarded(*file));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("ReadLuaProtoFile: ") + e.what());
        data.clear();
    }
    // Called outside the try block, so an exception thrown by the callback is not mistaken for a
    // read failure.
    callback(data);
}

std::string UtilsVoruPart::GenerateStringMD5(const std::string& content) {
    try {
        // The ASCII bytes of the text: every character outside ASCII becomes '?'
        // (servers compare these digests, so the form stays).
        std::string ascii;
        std::u16string units = Engine::Utf8::ToUtf16(content);
        for (size_t i = 0; i < units.size(); ++i) {
            char16_t u = units[i];
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
                ++i; // one character, one '?'
            ascii.push_back(u < 0x80 ? static_cast<char>(u) : '?');
        }
        return Digest::Md5Hex(ascii);
    } catch (const std::exception& e) {
        // Standard exceptions from the conversion or the digest leave as one type, with the fixed
        // text in front of the cause.
        throw DigestError(std::string(Digest::MD5_FAILURE) + e.what());
    }
}

std::string UtilsVoruPart::GetFormatDateTimeNow(const std::string& format) {
    return Engine::DateTime::Now().ToString(format);
}

std::string UtilsVoruPart::GetFormatDateTimeUtcNow(const std::string& format) {
    return Engine::DateTime::UtcNow().ToString(format);
}

Engine::Color UtilsVoruPart::GetColorFromHString(const std::string& text) {
    Engine::Color c = Engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::ColorUtility::TryParseHtmlString(text, c);
    return c;
}

std::string UtilsVoruPart::GetCopyBuffer() {
    return Utils::GetCopyBuffer();
}

void UtilsVoruPart::SetCopyBuffer(const std::string* text) {
    // A null pointer becomes an absent value, which stays distinct from an empty string.
    Utils::SetCopyBuffer(text ? std::optional<std::string>(*text) : std::nullopt);
}

std::string UtilsVoruPart::GetLocalCountryCode() {
    return NativeUtils::NativeUtils::GetCountryCode();
}

// Answers false only for an OpenGL ES string whose version was read and is below cv; another
// graphics API or an unreadable version passes. With cv = 3.1, "OpenGL ES 3.2 build" passes and
// "OpenGL ES 3.0 build" does not.
bool UtilsVoruPart::CheckOpenGLVersion(const std::string& gdVersion, float cv) {
    if (!Utils::CustomStartsWith(gdVersion, "OpenGL ES"))
        return true;
    std::vector<std::string> parts;
    // Splits at every single space, so the version is the third part. A doubled space before it
    // makes that part empty, which then counts as unreadable.
    std::istringstream in(gdVersion);
    for (std::string p; std::getline(in, p, ' ');)
        parts.push_back(p);
    if (parts.size() < 3)
        return true;
    const std::string& v = parts[2];
    float number = 0.0f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), number);
    // The whole part must be a number: "3.0" is accepted, while "3.0-rc" stops at the dash and
    // counts as unreadable.
    if (ec != std::errc() || end != v.data() + v.size())
        return true;
    return cv <= number;
}

// Decides from the strongest evidence to the weakest: platform, models that are low at any memory
// size, memory, further model names and last the graphics version. Platforms other than iOS and
// Android get Default.
GraphicsQuality UtilsVoruPart::GetTextureGraphicQuality() {
    const int platform = SystemInfoHelper::GetPlatform();
    if (platform == SystemInfoHelper::iOS) {
        // On iOS the device tier alone decides; without tier data the result is Default.
        const auto* tier = Velmo::DeviceLevel::DeviceLevel::DeviceLevelData();
        return tier && tier->LevelName == "Low" ? GraphicsQuality::Low : GraphicsQuality::Default;
    }
    if (platform != SystemInfoHelper::Android)
        return GraphicsQuality::Default;
    std::string model = SystemInfoHelper::GetDeviceModel();
    // The model lists below are in lower case, so the name must be too. The cast to unsigned char
    // is needed because tolower is undefined for negative values.
    for (char& c : model)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const int memory = SystemInfoHelper::GetMemory();
    static const char* const lowAtAnyMemory[] = {"motorola moto g pure", "motorola moto g power",
                                                 "motorola moto g stylus", "motorola moto e5 plus"};
    // At 3072 or less every model is low. Between that and 4096 a Motorola is low as well: 3500
    // gives Low, while exactly 4096 goes on to the checks below.
    bool low = memory <= 3072 || (memory < 4096 && Utils::CustomStartsWith(model, "motorola"));
    for (const char* m : lowAtAnyMemory)
        low = low || Utils::CustomStartsWith(model, m);
    if (low)
        return GraphicsQuality::Low;
    // Above 4096 the remaining checks are skipped, so the list below and the graphics version
    // matter only for memory from 3073 to 4096.
    if (memory > 4096)
        return GraphicsQuality::Default;
    // Entries are prefixes in lower case, and a short one covers a whole family: "samsung sm-a13"
    // matches "samsung sm-a135f". That model is Low with 3800 of memory but Default with 6000.
    static const char* const lowModels[] = {"schok",
                                            "onn",
                                            "blu",
                                            "alcatel",
                                            "wingtech",
                                            "joyar",
                                            "along",
                                            "pcd",
                                            "incar",
                                            "tcl",
                                            "lge",
                                            "vortex",
                                            "verizon",
                                            "colorroom",
                                            "whoop",
                                            "samsung sm-a02",
                                            "samsung sm-a03",
                                            "samsung sm-a04",
                                            "samsung sm-a10",
                                            "samsung sm-a11",
                                            "samsung sm-s13",
                                            "samsung sm-a13",
                                            "samsung sm-a14",
                                            "samsung sm-a15",
                                            "samsung sm-a32",
                                            "samsung sm-t22",
                                            "samsung sm-t51",
                                            "samsung sm-a24",
                                            "samsung sm-a20",
                                            "samsung sm-a22",
                                            "samsung sm-a23",
                                            "samsung sm-a30",
                                            "samsung sm-a31",
                                            "samsung sm-a33",
                                            "samsung sm-a50",
                                            "samsung sm-a52",
                                            "samsung sm-a53",
                                            "samsung sm-g95",
                                            "samsung sm-g96",
                                            "hdm global nokia c"};
    for (const char* m : lowModels)
        if (Utils::CustomStartsWith(model, m))
            return GraphicsQuality::Low;
    return CheckOpenGLVersion(Native::Device::Facts().graphicsDeviceVersion, 3.1f) ? GraphicsQuality::Default
                                                                                   : GraphicsQuality::Low;
}

} // namespace Velmo::Core::Tools

namespace {
void Post(std::function<void()> action) {
    Velmo::Core::GameManager::Instance()->DoActionInMainThread(std::move(action));
}

// Every child of the object at path, last first, destroyed at once.
void DestroyChildren(const char* path) {
    Engine::GameObject* root = Engine::GameObject::Find(path);
    if (!root)
        return;
    Engine::Transform& t = root->transform();
    // DestroyImmediate shortens the child list at once. Counting down keeps the remaining indexes
    // valid; counting up, removing child 0 would move child 1 into its place and the loop would
    // pass over it.
    for (int i = t.childCount() - 1; i >= 0; --i)
        Engine::Object::DestroyImmediate(t.GetChild(i)->gameObject());
}
} // namespace

namespace Velmo::Core::Tools {

void UtilsVoruPart::ForceHotUpdate() {
    Post([] {
        CleanBeforeRestart();
        // The launcher is looked up when the posted work runs, not when it is requested. Without
        // one, only the clean-up takes place.
        if (GameLauncher* l = GameLauncher::Instance())
            l->ClearAndRestart();
    });
}

void UtilsVoruPart::RetryOnHotupdate() {
    CleanBeforeRestart();
    if (GameLauncher* l = GameLauncher::Instance())
        l->ClearAndRestart();
}

void UtilsVoruPart::ForceCleanCache() {
    Post([] {
        CleanBeforeRestart();
        // Sits between the two other steps on purpose: the clean-up has already stopped the
        // downloads, and the launcher has not yet begun again.
        UICheckHotfix::Instance().ForceClearAll();
        if (GameLauncher* l = GameLauncher::Instance())
            l->ClearAndRestart();
    });
}

void UtilsVoruPart::ForceReloadHotfix() {
    Post([] {
        CleanBeforeRestart();
        // The same clean-up as the other entry points, but the launcher takes its reload path
        // instead of ClearAndRestart.
        if (GameLauncher* l = GameLauncher::Instance())
            l->ReloadHotfixAndRestart();
    });
}

// Goes from users to what they use: tweens and UI objects first, then tasks, connections and
// downloads, then the resources and the request helper, and the script runtime near the end. Keep
// that direction when adding a step, so that nothing still running reaches for something already
// disposed.
void UtilsVoruPart::CleanBeforeRestart() {
    Engine::Tweens::KillAll();
    UIManager::Instance().destroyAllUI([] {});
    DestroyChildren("UISystem/CacheCanvas");
    DestroyChildren("UISystem/2DCanvas");
    GameLauncher::StopAllTasks();
    NetClientManager::CloseAllConnection();
    Velmo::Resources::PackHotfixManager::Instance().StopDownload();
    Velmo::Resources::DownloadManager::StopAllDownload();
    ResourcesManager::Dispose();
    HttpRequestHelper::Dispose();
    VoruHotfixManager::Instance()->Clear();
    // The exception callback and the script message definitions are dropped while the runtime
    // still exists, just before it is destroyed.
    Lua::LuaState::ClearExceptionCallback();
    Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
    if (auto* host = Voru::Game::LuaStateManager::Current())
        host->DestroyLuaState();
    // Clears only the shortcut; it does not remove the manager from the registry.
    // GameStateCopyABFromInternal sets it again through AddLuaStateManager once the content is
    // installed.
    GlobalManagerUtils::LuaStateManager = nullptr;
    DestroyAllSound();
}

void UtilsVoruPart::DestroyAllSound() {
    try {
        // Looped sounds and music go through their own clean-up first; the loop below then removes
        // whatever is left under the sound object. An exception at any point leaves the remaining
        // sounds as they are.
        SoundManager::DestroyAllLoopSound();
        SoundManager::DestroyAllBGM();
        Engine::GameObject* root = Engine::GameObject::Find(SoundManager::OBJECT_NAME);
        if (!root)
            return;
        Engine::Transform& t = root->transform();
        for (int i = t.childCount() - 1; i >= 0; --i) {
            Engine::GameObject* child = t.GetChild(i)->gameObject();
            // Not every child needs to have an audio source; those that do are stopped before
            // being destroyed.
            if (auto* source = child->GetComponent<Engine::AudioSource>())
                source->Stop();
            Engine::Object::DestroyImmediate(child);
        }
    } catch (const std::exception&) {
    }
}

} // namespace Velmo::Core::Tools
