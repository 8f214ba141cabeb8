/*
 * Turns manifest entries into a file and back. Writing goes from entries to indented JSON to gzip;
 * reading tries the bytes as plain JSON when the list's name shows near the start, and otherwise
 * unpacks them first. Either way the text loses its layout and feeds an event-driven reader, which
 * fills the records and throws ManifestError at the first thing it does not accept. The MD5 is
 * taken over the unpacked JSON, so it does not depend on the compression.
 */
#include "resources/PackManifestUtil.h"

#include <unordered_set>

#include "core/Compression/CompressionHelper.h"
#include "core/Tools/Digest.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Tasks.h"

namespace Velmo::AssetBuilder {

namespace {

using Bytes = std::vector<std::uint8_t>;
// Enough for the indented form: brace, line feed, four spaces and quote take 7 bytes, and the 16
// letters of the name end at byte 23.
constexpr std::size_t kProbe = 24;

// Reads the manifest straight into its records as the parser walks the text (no
// document tree: a large manifest is mostly many small texts). Members other than the
// four read are skipped; a member given twice counts the last time; a null member
// reads empty. A wrong type fails the whole read, naming the member.
class ManifestReader {
public:
    using Json = Engine::Json;
    using string_t = Json::string_t;

    // A missing or null list leaves AssetBundleInfos unset, which is not the same as an empty
    // list. The records are moved out, so this is called once, after the parse.
    std::shared_ptr<PackAssetBundleManifest> Take() {
        auto manifest = std::make_shared<PackAssetBundleManifest>();
        if (haveInfos_)
            manifest->AssetBundleInfos = std::move(infos_);
        return manifest;
    }

    bool null() { return Scalar("null"); }
    bool boolean(bool) { return Scalar("boolean"); }
    bool number_integer(Json::number_integer_t) { return Scalar("integer"); }
    bool number_unsigned(Json::number_unsigned_t) { return Scalar("integer"); }
    bool number_float(Json::number_float_t, const string_t&) { return Scalar("float"); }
    bool binary(Json::binary_t&) { return Scalar("binary"); }
    bool string(string_t& text) {
        if (skip_ == 0) {
            if (at_ == At::Text) {
                *text_ = std::move(text);
                at_ = At::Info;
                return true;
            }
            if (at_ == At::TextsItem) {
                texts_->push_back(std::move(text));
                return true;
            }
        }
        return Scalar("string");
    }
    bool start_object(std::size_t) {
        // The second test catches an object that is itself the value of an unwanted member, before
        // any depth is counted.
        if (skip_ > 0 || at_ == At::Skip) {
            Open();
            return true;
        }
        switch (at_) {
        case At::Root:
            at_ = At::RootMembers;
            return true;
        case At::InfosItem:
            info_ = std::make_shared<PackAssetBundleInfo>();
            at_ = At::Info;
            return true;
        default:
            return Wrong("object");
        }
    }
    bool end_object() {
        if (skip_ > 0)
            return Close();
        if (at_ == At::Info) {
            // The move leaves info_ null, and InfoLevel relies on that to tell a record's members
            // from those of the root.
            infos_.push_back(std::move(info_));
            at_ = At::InfosItem;
        } else {
            at_ = At::Done;
        }
        return true;
    }
    bool start_array(std::size_t) {
        if (skip_ > 0 || at_ == At::Skip) {
            Open();
            return true;
        }
        switch (at_) {
        case At::Infos:
            // Clearing here makes a repeated list replace the first one instead of adding to it.
            infos_.clear();
            haveInfos_ = true;
            at_ = At::InfosItem;
            return true;
        case At::Texts:
            texts_->clear();
            at_ = At::TextsItem;
            return true;
        default:
            return Wrong("array");
        }
    }
    bool end_array() {
        if (skip_ > 0)
            return Close();
        at_ = at_ == At::TextsItem ? At::Info : At::RootMembers;
        return true;
    }
    bool key(string_t& name) {
        // Names inside a skipped value must not steer the reader, even if one is "Name".
        if (skip_ > 0)
            return true;
        if (at_ == At::RootMembers) {
            at_ = name == "AssetBundleInfos" ? At::Infos : At::Skip;
            return true;
        }
        member_ = name;
        if (name == "Name" || name == "Hash128") {
            // The target points into the record on the heap and is used by the very next value,
            // before info_ is moved away.
            text_ = name == "Name" ? &info_->Name : &info_->Hash128;
            at_ = At::Text;
        } else if (name == "Assets" || name == "Dependencies") {
            texts_ = name == "Assets" ? &info_->Assets : &info_->Dependencies;
            at_ = At::Texts;
        } else {
            at_ = At::Skip;
        }
        return true;
    }
    // Since this throws, FromJson need not look at the result of sax_parse.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        throw ManifestError(std::string("Cannot read manifest: ") + e.what());
    }

private:
    // What the reader expects next. A record's members lead from Info to Text, or to Texts and
    // TextsItem, and back to Info. Skip means that the name of an unwanted member was read and its
    // value is still to come.
    enum class At { Root, RootMembers, Infos, InfosItem, Info, Text, Texts, TextsItem, Skip, Done };

    // Null is accepted as the value of the list or of a record's member; a null record or a null
    // among the assets fails.
    bool Scalar(const char* type) {
        if (skip_ > 0)
            return true;
        switch (at_) {
        case At::Skip:
            at_ = InfoLevel() ? At::Info : At::RootMembers;
            return true;
        case At::Infos:
            if (std::string_view(type) == "null") {
                infos_.clear();
                haveInfos_ = false;
                at_ = At::RootMembers;
                return true;
            }
            return Wrong(type);
        case At::Text:
            if (std::string_view(type) == "null") {
                text_->clear();
                at_ = At::Info;
                return true;
            }
            return Wrong(type);
        case At::Texts:
            if (std::string_view(type) == "null") {
                texts_->clear();
                at_ = At::Info;
                return true;
            }
            return Wrong(type);
        default:
            return Wrong(type);
        }
    }
    // A value where this reader expects another kind.
    bool Wrong(const char* type) {
        // The record being read is not in infos_ yet, so the size is its index: with one record
        // done, a number as Name gives "AssetBundleInfos[1].Name is not a text".
        const std::string item = "AssetBundleInfos[" + std::to_string(infos_.size()) + "]";
        switch (at_) {
        case At::Root:
            throw ManifestError("the manifest is not a JSON object");
        case At::Infos:
            throw ManifestError("AssetBundleInfos is not an array");
        case At::InfosItem:
            throw ManifestError(item + " is not an object");
        case At::Text:
            throw ManifestError(item + "." + member_ + " is not a text");
        case At::Texts:
            throw ManifestError(item + "." + member_ + " is not an array");
        case At::TextsItem:
            throw ManifestError(item + "." + member_ + " holds a " + type + ", not a text");
        default:
            throw ManifestError(std::string("unexpected ") + type + " in the manifest");
        }
    }
    bool InfoLevel() const { return info_ != nullptr; }
    void Open() {
        // The state to return to is set on entry, because Close only lowers the depth. For an
        // unwanted object holding one array the depth goes 1, 2, 1, 0.
        if (at_ == At::Skip)
            at_ = InfoLevel() ? At::Info : At::RootMembers;
        ++skip_;
    }
    bool Close() {
        --skip_;
        return true;
    }

    At at_ = At::Root;
    std::size_t skip_ = 0; // depth inside a skipped member's object or array
    bool haveInfos_ = false;
    std::vector<PackAssetBundleManifest::InfoPtr> infos_;
    PackAssetBundleManifest::InfoPtr info_;
    std::string member_;
    std::string* text_ = nullptr;
    std::vector<std::string>* texts_ = nullptr;
};

bool Structural(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ':' || c == ',' || c == '"';
}
bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text without the layout between tokens: the parser's lexer costs per character
// and written manifests are indented. A space run between two non-structural
// characters stays one space, so no two tokens merge (a bad text stays bad).
std::string WithoutLayout(std::string_view text) {
    // No step writes more characters than it has read, so the input's size is enough.
    std::string out(text.size(), '\0');
    char* w = out.data();
    const char* const begin = w;
    const char* p = text.data();
    const char* const e = p + text.size();
    while (p < e) {
        const char c = *p++;
        if (c == '"') {
            // A string whole, escapes and all.
            *w++ = c;
            while (p < e) {
                const char d = *p++;
                *w++ = d;
                if (d == '"')
                    break;
                // The character after a backslash is copied unexamined, so an escaped quote does
                // not end the string.
                if (d == '\\' && p < e)
                    *w++ = *p++;
            }
        } else if (Space(c)) {
            while (p < e && Space(*p))
                ++p;
            // "[1 2]" keeps its space and stays wrong instead of becoming "[12]", while ": 1"
            // turns into ":1". The tests on begin and e keep w[-1] and *p inside the buffers.
            if (w != begin && p < e && !Structural(w[-1]) && !Structural(*p))
                *w++ = ' ';
        } else {
            *w++ = c;
        }
    }
    out.resize(static_cast<std::size_t>(w - begin));
    return out;
}

std::shared_ptr<PackAssetBundleManifest> FromJson(std::string_view text) {
    ManifestReader reader;
    // A position in a parse message counts in this shortened text, not in the file.
    const std::string compact = WithoutLayout(text);
    const char* const first = compact.data();
    Engine::Json::sax_parse(first, first + compact.size(), &reader);
    return reader.Take();
}

Bytes Gunzip(std::span<const std::uint8_t> bytes) {
    try {
        return Compression::CompressionHelper::ZipDecompress(bytes, PackManifestUtil::kMaxManifestBytes);
    } catch (const Compression::CompressionError& e) {
        throw ManifestError(e.what());
    }
}

std::span<const std::uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

} // namespace

std::string PackManifestUtil::ToJson(const std::vector<PackAssetBundleManifest::InfoPtr>& infos) {
    Engine::Json list = Engine::Json::array();
    std::unordered_set<std::string> seen;
    for (const auto& info : infos) {
        // insert gives false for a name seen before, so the order of the input decides which entry
        // is kept.
        if (!info || !seen.insert(info->Name).second)
            continue;
        Engine::Json e = Engine::Json::object();
        e["Name"] = info->Name;
        e["Hash128"] = info->Hash128;
        e["Assets"] = info->Assets;
        e["Dependencies"] = info->Dependencies;
        list.push_back(std::move(e));
    }
    Engine::Json root = Engine::Json::object();
    root["AssetBundleInfos"] = std::move(list);
    return Engine::JsonUtil::Dump(root, 4);
}

std::string PackManifestUtil::Save(const std::vector<PackAssetBundleManifest::InfoPtr>& infos,
                                   const std::filesystem::path& savePath, bool needMd5) {
    const std::string json = ToJson(infos);
    std::string suffix;
    if (needMd5) {
        std::filesystem::path temp = savePath;
        // += extends the file name itself, where /= would name a file inside a folder.
        temp += "Temp";
        Engine::Files::WriteAtomic(temp, json);
        // The digest covers the plain JSON, as GetMD5 does after unpacking, not the packed bytes.
        suffix = Core::Tools::Digest::Md5HexFile(temp);
    }
    const Bytes packed = Compression::CompressionHelper::ZipCompress(AsBytes(json));
    std::filesystem::path out = savePath;
    out += suffix;
    Engine::Files::WriteAtomic(out, std::string_view(reinterpret_cast<const char*>(packed.data()), packed.size()));
    return suffix;
}

std::shared_ptr<PackAssetBundleManifest> PackManifestUtil::LoadContent(std::span<const std::uint8_t> bytes) {
    // Shorter content is not tried as JSON at all: a plain "{}" goes straight to Gunzip.
    if (bytes.size() >= kProbe) {
        const std::string_view head(reinterpret_cast<const char*>(bytes.data()), kProbe);
        if (head.find("AssetBundleInfos") != std::string_view::npos) {
            // A failed plain read is only logged and the bytes are then tried as gzip, so an error
            // that reaches the caller comes from the second try.
            try {
                return FromJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            } catch (const ManifestError& e) {
                Engine::Debug::Log(std::string("test error:") + e.what());
            }
        }
    } else {
        Engine::Debug::Log("test error:the content is shorter than " + std::to_string(kProbe) + " bytes");
    }
    const Bytes plain = Gunzip(bytes);
    return FromJson(std::string_view(reinterpret_cast<const char*>(plain.data()), plain.size()));
}

std::shared_ptr<PackAssetBundleManifest> PackManifestUtil::Load(const std::filesystem::path& path) {
    std::error_code ec;
    // exists gives false on an error too, so a path that cannot be examined also counts as no
    // file.
    if (!std::filesystem::exists(path, ec))
        return nullptr;
    std::string bytes;
    // Turned into ManifestError, so a caller handles unreadable and malformed files alike.
    try {
        bytes = Engine::Files::ReadGuarded(path, kMaxManifestBytes);
    } catch (const Engine::FileError& e) {
        throw ManifestError(e.what());
    }
    return LoadContent(AsBytes(bytes));
}

// The task copies the path, since the caller's reference may be gone before the worker runs.
Engine::Task<std::shared_ptr<PackAssetBundleManifest>> PackManifestUtil::LoadAsync(const std::filesystem::path& path) {
    // The whole read and parse on the worker: the manifest is not shared until it is done.
    return Engine::Tasks::Run([path] { return Load(path); });
}

std::string PackManifestUtil::GetMD5(const std::filesystem::path& path) {
    // Unlike in Load, a FileError passes through here unchanged.
    const std::string bytes = Engine::Files::ReadGuarded(path, kMaxManifestBytes);
    return GetMD5(AsBytes(bytes));
}

std::string PackManifestUtil::GetMD5(std::span<const std::uint8_t> bytes) {
    return Core::Tools::Digest::Md5Hex(Gunzip(bytes));
}

std::int32_t PackManifestUtil::GetStableHashCode(std::string_view text) {
    return Core::Tools::Digest::StableHash(text);
}

// A minus sign becomes an underscore: -1234 gives "_1234", and 1234 stays as it is.
std::string PackManifestUtil::GetStableHashCodeStr(std::string_view text) {
    std::string s = std::to_string(GetStableHashCode(text));
    for (char& c : s)
        if (c == '-')
            c = '_';
    return s;
}

} // namespace Velmo::AssetBuilder
