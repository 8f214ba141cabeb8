/*
 * Converts assets to and from their stored JSON text. Read parses the text and picks a reader by
 * kind; the readers check each member they use and throw through Fail with the member's path, and
 * Read turns that into an error text and a null result. Write goes the other way, choosing the
 * form by the asset's dynamic type. References to other assets are kept by name besides the
 * resolved pointer, so they can be written back even when nothing was resolved. A member added to
 * a reader needs its counterpart in Write to survive a round trip.
 */
#include "platform/engine/StoredAssets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/DataAssets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/RuntimeAnimatorController.h"
#include "platform/engine/Shader.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Templates.h"
#include "platform/engine/VideoClip.h"

namespace Engine {

namespace {

constexpr std::string_view kShader = "Shader";
constexpr std::string_view kMaterial = "Material";
constexpr std::string_view kAnimationClip = "AnimationClip";
constexpr std::string_view kVideoClip = "VideoClip";
constexpr std::string_view kController = "RuntimeAnimatorController";
constexpr std::string_view kDataAsset = "DataAsset";
constexpr std::string_view kTemplate = "Template";

struct Extension {
    std::string_view extension;
    std::string_view kind;
};
// The one list of kinds that both IsKind and KindOfExtension search. A new kind needs a row here
// and a branch in Read. Extensions must be in lower case with their dot, since the lookup lowers
// only the text it is given.
constexpr Extension kExtensions[] = {
    {".shader", kShader},         {".mat", kMaterial},    {".anim", kAnimationClip}, {".videoclip", kVideoClip},
    {".controller", kController}, {".asset", kDataAsset}, {".template", kTemplate}};

// Each message begins with the path of the offending member, such as
// "AnimationClip.curves[2].keys[0].time is before the key ahead of it". Marked noreturn so that
// callers can use a checked pointer right after it.
[[noreturn]] void Fail(const std::string& what, const std::string& why) {
    throw JsonError(what + " " + why);
}

// Null means the member is absent, which the readers mostly treat as "keep the default". A member
// present with a JSON null is still returned and then fails the type checks. The pointer refers
// into the object and is valid only as long as that object.
const Json* Member(const Json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

std::string String(const Json& v, const std::string& what) {
    if (!v.is_string())
        Fail(what, "is not a string (it is " + JsonUtil::TypeName(v) + ")");
    return v.get<std::string>();
}

// Refuses infinity and NaN, which would slip through later checks: a NaN key time, for example,
// compares false against its neighbour and would pass the order test.
float Finite(const Json& v, const std::string& what) {
    const float f = JsonUtil::ToFloat(v, what);
    if (!std::isfinite(f))
        Fail(what, "is not a finite float");
    return f;
}

// Returns its argument, so the check can be wrapped around a value right where it is used. The
// result refers to the caller's JSON.
const Json& Object(const Json& v, const std::string& what) {
    if (!v.is_object())
        Fail(what, "is not an object (it is " + JsonUtil::TypeName(v) + ")");
    return v;
}

const Json& Array(const Json& v, const std::string& what) {
    if (!v.is_array())
        Fail(what, "is not a list (it is " + JsonUtil::TypeName(v) + ")");
    return v;
}

// The size must be exactly four; a colour without alpha is refused rather than filled up. Errors
// name the element, as in "Material.colors.x[3]".
float4 Four(const Json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 4)
        Fail(what, "is not a list of four numbers");
    return {Finite(v[0], what + "[0]"), Finite(v[1], what + "[1]"), Finite(v[2], what + "[2]"),
            Finite(v[3], what + "[3]")};
}

// Counterpart of Four, with the elements in the order x, y, z, w.
Json FourJson(float4 v) {
    return Json::array(
        {JsonUtil::FromFloat(v.x), JsonUtil::FromFloat(v.y), JsonUtil::FromFloat(v.z), JsonUtil::FromFloat(v.w)});
}

// A name in the JSON takes precedence over the one passed in, which is the fallback.
std::unique_ptr<Asset> ReadShader(std::string name, const Json& j) {
    if (const Json* n = Member(j, "name"))
        name = String(*n, "Shader.name");
    return std::make_unique<Shader>(std::move(name));
}

// Fills a Material by value and wraps it in the asset at the end, so a failure half way leaves
// nothing behind. Groups that are absent are skipped. Keys are taken as they are, without a check
// that the shader has such a property.
std::unique_ptr<Asset> ReadMaterial(std::string name, const Json& j, const StoredAssets::Resolver& resolve) {
    Material m(std::move(name));
    if (const Json* n = Member(j, "name"))
        m.name = String(*n, "Material.name");
    if (const Json* s = Member(j, "shader"))
        m.shader = String(*s, "Material.shader");
    if (const Json* c = Member(j, "colors"))
        for (const auto& [key, value] : Object(*c, "Material.colors").items())
            m.SetColor(key, Four(value, "Material.colors." + key));
    if (const Json* f = Member(j, "floats"))
        for (const auto& [key, value] : Object(*f, "Material.floats").items())
            m.SetFloat(key, Finite(value, "Material.floats." + key));
    if (const Json* v = Member(j, "vectors"))
        for (const auto& [key, value] : Object(*v, "Material.vectors").items())
            m.SetVector(key, Four(value, "Material.vectors." + key));
    if (const Json* t = Member(j, "textures"))
        for (const auto& [key, value] : Object(*t, "Material.textures").items()) {
            const std::string what = "Material.textures." + key;
            const Json& ref = Object(value, what);
            MaterialTexture texture;
            if (const Json* c = Member(ref, "container"))
                texture.container = String(*c, what + ".container");
            // The container is optional but the asset name is required, as a reference without it
            // could not be resolved or written back.
            const Json* a = Member(ref, "asset");
            if (!a)
                Fail(what, "names no asset");
            texture.asset = String(*a, what + ".asset");
            // Without a resolver, or when it yields nothing or an asset that is not a Texture2D,
            // the pointer is null. That is not an error: the names stay in the entry.
            texture.texture = resolve ? dynamic_cast<Texture2D*>(resolve(texture.container, texture.asset)) : nullptr;
            m.SetTexture(key, std::move(texture));
        }
    return std::make_unique<MaterialAsset>(std::move(m));
}

// Curves and keys are read in file order, and missing members of a key keep the defaults of
// Keyframe. The clip length comes last, because its default depends on the keys.
std::unique_ptr<Asset> ReadAnimationClip(std::string name, const Json& j) {
    auto clip = std::make_unique<AnimationClip>(std::move(name));
    if (const Json* r = Member(j, "frameRate")) {
        clip->frameRate = Finite(*r, "AnimationClip.frameRate");
        if (clip->frameRate <= 0.0f)
            Fail("AnimationClip.frameRate", "is not above 0");
    }
    if (const Json* l = Member(j, "loop")) {
        if (!l->is_boolean())
            Fail("AnimationClip.loop", "is not true or false");
        clip->loop = l->get<bool>();
    }
    float lastKey = 0.0f;
    if (const Json* cs = Member(j, "curves")) {
        // Array in the loop condition checks the type before the first element is touched, so a
        // member that is not a list fails here instead of at the indexing. The other lists below
        // are walked in the same way.
        for (std::size_t i = 0; i < Array(*cs, "AnimationClip.curves").size(); ++i) {
            const std::string at = "AnimationClip.curves[" + std::to_string(i) + "]";
            const Json& c = Object((*cs)[i], at);
            AnimationClipCurve curve;
            if (const Json* p = Member(c, "path"))
                curve.path = String(*p, at + ".path");
            if (const Json* p = Member(c, "property"))
                curve.property = String(*p, at + ".property");
            if (const Json* ks = Member(c, "keys")) {
                for (std::size_t k = 0; k < Array(*ks, at + ".keys").size(); ++k) {
                    const std::string kat = at + ".keys[" + std::to_string(k) + "]";
                    const Json& kj = Object((*ks)[k], kat);
                    Keyframe key;
                    // Pairs each JSON name with the field it fills, so the six members share one
                    // check and one error form. The pointers aim at the local key, which is copied
                    // into the curve only afterwards.
                    const std::pair<const char*, float*> fields[] = {
                        {"time", &key.time},           {"value", &key.value},
                        {"inTangent", &key.inTangent}, {"outTangent", &key.outTangent},
                        {"inWeight", &key.inWeight},   {"outWeight", &key.outWeight}};
                    for (const auto& [field, target] : fields)
                        if (const Json* v = Member(kj, field))
                            *target = Finite(*v, kat + "." + field);
                    // Evaluation walks the keys in order: out-of-order times would run it past the end.
                    if (!curve.curve.keys.empty() && key.time < curve.curve.keys.back().time)
                        Fail(kat + ".time", "is before the key ahead of it");
                    curve.curve.keys.push_back(key);
                }
            }
            // The keys are in order of time, so the last one is the latest of its curve. Equal
            // times were let through above.
            if (!curve.curve.keys.empty())
                lastKey = std::max(lastKey, curve.curve.keys.back().time);
            clip->curves.push_back(std::move(curve));
        }
    }
    // The default length is the latest key of all curves: with curves ending at 1.5 and 2 it is 2.
    // It is 0 without keys. A length given in the JSON replaces it and may be shorter or longer
    // than the keys; only a negative one is refused.
    clip->length = lastKey;
    if (const Json* l = Member(j, "length")) {
        clip->length = Finite(*l, "AnimationClip.length");
        if (clip->length < 0.0f)
            Fail("AnimationClip.length", "is below 0");
    }
    return clip;
}

std::unique_ptr<Asset> ReadVideoClip(std::string name, const Json& j) {
    auto clip = std::make_unique<VideoClip>(std::move(name));
    // Reads one optional side into the given field. The range is checked on the 64-bit value,
    // before the cast to int could change it.
    auto side = [&](const char* key, int& out) {
        if (const Json* v = Member(j, key)) {
            const std::int64_t n = JsonUtil::ToInt64(*v, std::string("VideoClip.") + key);
            if (n < 0 || n > 65536)
                Fail(std::string("VideoClip.") + key, "is outside 0..65536");
            out = static_cast<int>(n);
        }
    };
    side("width", clip->width);
    side("height", clip->height);
    if (const Json* r = Member(j, "frameRate")) {
        clip->frameRate = JsonUtil::ToDouble(*r, "VideoClip.frameRate");
        if (!std::isfinite(clip->frameRate) || clip->frameRate < 0.0)
            Fail("VideoClip.frameRate", "is not a finite number of at least 0");
    }
    if (const Json* c = Member(j, "frameCount"))
        clip->frameCount = JsonUtil::ToUInt64(*c, "VideoClip.frameCount");
    if (const Json* a = Member(j, "audioTrackCount")) {
        const std::int64_t n = JsonUtil::ToInt64(*a, "VideoClip.audioTrackCount");
        // Checked before narrowing: 65536 would otherwise become 0 tracks in the 16-bit field.
        if (n < 0 || n > std::numeric_limits<std::uint16_t>::max())
            Fail("VideoClip.audioTrackCount", "is outside 0..65535");
        clip->audioTrackCount = static_cast<std::uint16_t>(n);
    }
    return clip;
}

// State names must be unique and not empty, since FindState returns the first match and a second
// state of that name could not be reached by it.
std::unique_ptr<Asset> ReadController(std::string name, const Json& j) {
    auto c = std::make_unique<RuntimeAnimatorController>(std::move(name));
    std::set<std::string> names;
    if (const Json* ss = Member(j, "states")) {
        for (std::size_t i = 0; i < Array(*ss, "RuntimeAnimatorController.states").size(); ++i) {
            const std::string at = "RuntimeAnimatorController.states[" + std::to_string(i) + "]";
            const Json& sj = Object((*ss)[i], at);
            AnimatorState s;
            const Json* n = Member(sj, "name");
            if (!n)
                Fail(at, "has no name");
            s.name = String(*n, at + ".name");
            // insert reports false in second when the name is already in the set, so one call both
            // tests and records it.
            if (s.name.empty() || !names.insert(s.name).second)
                Fail(at + ".name", "is empty or names another state too");
            if (const Json* clip = Member(sj, "clip"))
                s.clip = String(*clip, at + ".clip");
            if (const Json* sp = Member(sj, "speed"))
                s.speed = Finite(*sp, at + ".speed");
            c->states.push_back(std::move(s));
        }
    }
    // The first state is the default unless the JSON names one.
    if (!c->states.empty())
        c->defaultState = c->states.front().name;
    if (const Json* d = Member(j, "defaultState")) {
        c->defaultState = String(*d, "RuntimeAnimatorController.defaultState");
        // An explicit default must match a state. Without states each value fails, even "", which
        // is why Write leaves the member out when it is empty.
        if (!c->FindState(c->defaultState))
            Fail("RuntimeAnimatorController.defaultState", "names no state");
    }
    return c;
}

// Only the type is checked here. The data goes on as text to DataAssets::Read, which also gets the
// error string, so its result is returned by Read as it is. Missing data counts as an empty
// object.
std::unique_ptr<Asset> ReadDataAsset(std::string name, const Json& j, std::string& error) {
    const Json* t = Member(j, "type");
    if (!t)
        Fail("DataAsset", "has no type");
    const std::string type = String(*t, "DataAsset.type");
    const Json* data = Member(j, "data");
    const std::string text = data ? JsonUtil::Dump(*data) : std::string("{}");
    return DataAssets::Read(type, std::move(name), text, error);
}

// Trees deeper or larger than these are refused: the reader and Instantiate recurse.
constexpr int kMaxTemplateDepth = 64;
// Counted over the whole tree, root included: 10000 objects pass and the next one fails.
constexpr std::size_t kMaxTemplateNodes = 10000;

float3 Three(const Json& v, const std::string& what) {
    if (!v.is_array() || v.size() != 3)
        Fail(what, "is not a list of three numbers");
    return {Finite(v[0], what + "[0]"), Finite(v[1], what + "[1]"), Finite(v[2], what + "[2]")};
}

// Bundles the two resolvers for the recursion. It holds references, so it must not outlive the
// call of Read that was given them.
struct TemplateResolvers {
    const StoredAssets::Resolver& resolve;
    const StoredAssets::BuiltInResolver& resolveBuiltIn;
};

// Reads one object and then its children. The path grows with each level, as in
// "Template.children[0].components[1]", and the node counter is shared by reference across the
// whole tree.
TemplateAsset::Node ReadNode(const Json& j, const std::string& at, int depth, std::size_t& nodes,
                             const TemplateResolvers& resolvers) {
    // The root has depth 0, so a chain of 65 objects is accepted and a 66th is refused. The test
    // comes before anything of the node is read, which bounds the recursion.
    if (depth > kMaxTemplateDepth)
        Fail(at, "is nested more than " + std::to_string(kMaxTemplateDepth) + " deep");
    if (++nodes > kMaxTemplateNodes)
        Fail(at, "is past " + std::to_string(kMaxTemplateNodes) + " objects");
    Object(j, at);
    TemplateAsset::Node node;
    if (const Json* n = Member(j, "name"))
        node.name = String(*n, at + ".name");
    if (const Json* a = Member(j, "active")) {
        if (!a->is_boolean())
            Fail(at + ".active", "is not true or false");
        node.active = a->get<bool>();
    }
    if (const Json* p = Member(j, "position"))
        node.localPosition = Three(*p, at + ".position");
    if (const Json* r = Member(j, "rotation")) {
        // The list holds the quaternion itself in the order x, y, z, w, not angles. It is taken as
        // given, without being normalised.
        const float4 q = Four(*r, at + ".rotation");
        node.localRotation = quaternion(q.x, q.y, q.z, q.w);
    }
    if (const Json* sc = Member(j, "scale"))
        node.localScale = Three(*sc, at + ".scale");
    if (const Json* cs = Member(j, "components")) {
        for (std::size_t i = 0; i < Array(*cs, at + ".components").size(); ++i) {
            const std::string cat = at + ".components[" + std::to_string(i) + "]";
            const Json& cj = Object((*cs)[i], cat);
            TemplateAsset::Component c;
            const Json* t = Member(cj, "type");
            if (!t)
                Fail(cat, "has no type");
            c.type = String(*t, cat + ".type");
            // One unknown component type refuses the whole template, so types must be registered
            // before templates that use them are read.
            if (!Templates::IsRegistered(c.type))
                Fail(cat + ".type", "\"" + c.type + "\" is not a registered component type");
            // The properties are kept as JSON text; here they only have to be an object. Their
            // members are not looked at.
            if (const Json* p = Member(cj, "properties"))
                c.properties = JsonUtil::Dump(Object(*p, cat + ".properties"));
            if (const Json* rs = Member(cj, "references")) {
                for (const auto& [key, value] : Object(*rs, cat + ".references").items()) {
                    const std::string what = cat + ".references." + key;
                    const Json& ref = Object(value, what);
                    TemplateAsset::Reference r;
                    // A reference takes one of two forms: a built-in path alone, or an asset name
                    // with an optional container. Mixing them is an error, because WriteNode
                    // writes only the path once there is one.
                    if (const Json* path = Member(ref, "path")) {
                        r.path = String(*path, what + ".path");
                        if (r.path.empty() || Member(ref, "container") || Member(ref, "asset"))
                            Fail(what, "names a built-in path and a container asset, or an empty path");
                        // With no resolver the target keeps its initial value, and the path alone
                        // is recorded. The container form below does the same.
                        if (resolvers.resolveBuiltIn)
                            r.target = resolvers.resolveBuiltIn(r.path);
                    } else {
                        if (const Json* cn = Member(ref, "container"))
                            r.container = String(*cn, what + ".container");
                        const Json* a = Member(ref, "asset");
                        if (!a)
                            Fail(what, "names no asset");
                        r.asset = String(*a, what + ".asset");
                        if (resolvers.resolve)
                            r.target = resolvers.resolve(r.container, r.asset);
                    }
                    c.references.emplace(key, std::move(r));
                }
            }
            node.components.push_back(std::move(c));
        }
    }
    // Children are read last, after the node's own members. Each is one level deeper, and the
    // shared counter goes on from the objects read so far.
    if (const Json* ch = Member(j, "children"))
        for (std::size_t i = 0; i < Array(*ch, at + ".children").size(); ++i)
            node.children.push_back(
                ReadNode((*ch)[i], at + ".children[" + std::to_string(i) + "]", depth + 1, nodes, resolvers));
    return node;
}

std::unique_ptr<Asset> ReadTemplate(std::string name, const Json& j, const TemplateResolvers& resolvers) {
    // The name is copied here and moved only below, as the root may still need it.
    auto t = std::make_unique<TemplateAsset>(name);
    std::size_t nodes = 0;
    t->root = ReadNode(j, "Template", 0, nodes, resolvers);
    // A root without a name takes the name of the asset. Nested objects get no such fallback.
    if (t->root.name.empty())
        t->root.name = std::move(name);
    return t;
}

// Inverse of ReadNode, recursing in the same order. Active flag, transform, components and
// children are written even at their default values; only references are left out when there are
// none.
Json WriteNode(const TemplateAsset::Node& node) {
    Json j = Json::object();
    j["name"] = node.name;
    j["active"] = node.active;
    const float3 p = node.localPosition, s = node.localScale;
    const quaternion r = node.localRotation;
    j["position"] = Json::array({JsonUtil::FromFloat(p.x), JsonUtil::FromFloat(p.y), JsonUtil::FromFloat(p.z)});
    j["rotation"] = FourJson({r.x, r.y, r.z, r.w});
    j["scale"] = Json::array({JsonUtil::FromFloat(s.x), JsonUtil::FromFloat(s.y), JsonUtil::FromFloat(s.z)});
    Json components = Json::array();
    for (const TemplateAsset::Component& c : node.components) {
        // The properties are held as text, so they are parsed again to nest them as an object
        // instead of a quoted string. Text that doesn't parse makes this throw, and Write does not
        // catch it.
        Json cj = {{"type", c.type}, {"properties", JsonUtil::Parse(c.properties)}};
        if (!c.references.empty()) {
            Json refs = Json::object();
            for (const auto& [key, r] : c.references) {
                Json ref = Json::object();
                // A path that is not empty marks the built-in form. The resolved target is not
                // written, only the names.
                if (!r.path.empty()) {
                    ref["path"] = r.path;
                } else {
                    // An empty container is left out, and reading the reference back then leaves
                    // it empty as well.
                    if (!r.container.empty())
                        ref["container"] = r.container;
                    ref["asset"] = r.asset;
                }
                refs[key] = std::move(ref);
            }
            cj["references"] = std::move(refs);
        }
        components.push_back(std::move(cj));
    }
    j["components"] = std::move(components);
    Json children = Json::array();
    for (const TemplateAsset::Node& child : node.children)
        children.push_back(WriteNode(child));
    j["children"] = std::move(children);
    return j;
}

} // namespace

bool StoredAssets::IsKind(std::string_view kind) {
    for (const Extension& e : kExtensions)
        if (e.kind == kind)
            return true;
    return false;
}

// Expects the extension with its dot, in either case: ".MAT" gives Material, "mat" gives nothing.
// An unknown extension gives an empty view. The result refers to a constant, so it may be kept
// after the argument is gone.
std::string_view StoredAssets::KindOfExtension(std::string_view extension) {
    std::string lower(extension);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Extension& e : kExtensions)
        if (e.extension == lower)
            return e.kind;
    return {};
}

// Returns the asset, or null with the reason in error. On success the readers leave error alone,
// apart from data assets, where DataAssets::Read receives it; so judge the outcome by the pointer
// and not by the text. Either resolver may be empty.
std::unique_ptr<Asset> StoredAssets::Read(std::string_view kind, std::string name, std::string_view text,
                                          std::string& error, const Resolver& resolve,
                                          const BuiltInResolver& resolveBuiltIn) {
    try {
        const Json j = JsonUtil::Parse(text, std::string(kind));
        // Checked once here, so the readers can look up members in the top-level value without
        // testing it again.
        if (!j.is_object()) {
            error = std::string(kind) + " is not a JSON object";
            return nullptr;
        }
        if (kind == kShader)
            return ReadShader(std::move(name), j);
        if (kind == kMaterial)
            return ReadMaterial(std::move(name), j, resolve);
        if (kind == kAnimationClip)
            return ReadAnimationClip(std::move(name), j);
        if (kind == kVideoClip)
            return ReadVideoClip(std::move(name), j);
        if (kind == kController)
            return ReadController(std::move(name), j);
        if (kind == kDataAsset)
            return ReadDataAsset(std::move(name), j, error);
        if (kind == kTemplate)
            return ReadTemplate(std::move(name), j, TemplateResolvers{resolve, resolveBuiltIn});
        // Reached only when no branch matched, as each of them returns.
        error = "no stored form of kind \"" + std::string(kind) + "\"";
    } catch (const JsonError& e) {
        // These messages already begin with the path of the member, while those of the JSON
        // library get the kind put in front. Other exceptions, such as one thrown by a resolver,
        // go on to the caller.
        error = e.what();
    } catch (const Json::exception& e) {
        error = std::string(kind) + ": " + e.what();
    }
    return nullptr;
}

// Returns no value for an asset type without a branch here; data assets have none, although Read
// accepts them. Clips and controllers are written without their names, so the caller of Read has
// to supply those again.
std::optional<std::string> StoredAssets::Write(const Asset& asset) {
    Json j = Json::object();
    if (const auto* s = dynamic_cast<const Shader*>(&asset)) {
        j["name"] = s->name;
    } else if (const auto* ma = dynamic_cast<const MaterialAsset*>(&asset)) {
        const Material& m = *ma->material;
        j["name"] = m.name;
        j["shader"] = m.shader;
        Json colors = Json::object(), floats = Json::object(), vectors = Json::object();
        for (const auto& [key, value] : m.colors())
            colors[key] = FourJson(value);
        for (const auto& [key, value] : m.floats())
            floats[key] = JsonUtil::FromFloat(value);
        for (const auto& [key, value] : m.vectors())
            vectors[key] = FourJson(value);
        j["colors"] = std::move(colors);
        j["floats"] = std::move(floats);
        j["vectors"] = std::move(vectors);
        // The textures member appears only when there are some; colors, floats and vectors are
        // written even when empty.
        if (!m.textures().empty()) {
            Json textures = Json::object();
            for (const auto& [key, t] : m.textures()) {
                Json ref = Json::object();
                if (!t.container.empty())
                    ref["container"] = t.container;
                ref["asset"] = t.asset;
                textures[key] = std::move(ref);
            }
            j["textures"] = std::move(textures);
        }
    } else if (const auto* a = dynamic_cast<const AnimationClip*>(&asset)) {
        // The length is written explicitly, as it may differ from the latest key, which is what a
        // reader would assume without it.
        j["length"] = JsonUtil::FromFloat(a->length);
        j["frameRate"] = JsonUtil::FromFloat(a->frameRate);
        j["loop"] = a->loop;
        Json curves = Json::array();
        for (const AnimationClipCurve& c : a->curves) {
            Json keys = Json::array();
            for (const Keyframe& k : c.curve.keys)
                keys.push_back({{"time", JsonUtil::FromFloat(k.time)},
                                {"value", JsonUtil::FromFloat(k.value)},
                                {"inTangent", JsonUtil::FromFloat(k.inTangent)},
                                {"outTangent", JsonUtil::FromFloat(k.outTangent)},
                                {"inWeight", JsonUtil::FromFloat(k.inWeight)},
                                {"outWeight", JsonUtil::FromFloat(k.outWeight)}});
            curves.push_back({{"path", c.path}, {"property", c.property}, {"keys", std::move(keys)}});
        }
        j["curves"] = std::move(curves);
    } else if (const auto* v = dynamic_cast<const VideoClip*>(&asset)) {
        j["width"] = v->width;
        j["height"] = v->height;
        j["frameRate"] = v->frameRate;
        j["frameCount"] = v->frameCount;
        j["audioTrackCount"] = v->audioTrackCount;
    } else if (const auto* c = dynamic_cast<const RuntimeAnimatorController*>(&asset)) {
        Json states = Json::array();
        for (const AnimatorState& s : c->states)
            states.push_back({{"name", s.name}, {"clip", s.clip}, {"speed", JsonUtil::FromFloat(s.speed)}});
        j["states"] = std::move(states);
        if (!c->defaultState.empty())
            j["defaultState"] = c->defaultState;
    } else if (const auto* t = dynamic_cast<const TemplateAsset*>(&asset)) {
        // Replaces the object prepared above, as the root node is itself the top level of a stored
        // template.
        j = WriteNode(t->root);
    } else {
        return std::nullopt;
    }
    // Indented by two spaces.
    return JsonUtil::Dump(j, 2);
}

} // namespace Engine
