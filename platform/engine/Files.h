#pragma once

// The engine's file layer: every file the app writes or reads on behalf of outside
// input goes through here.
//   WriteAtomic   writes a temporary of its own beside the file, flushes it to disk,
//                 renames it over the file and flushes the folder, so a crash or a
//                 failed write leaves the previous file whole (creating missing
//                 folders first), and writers of one file, in any process, never
//                 share a temporary.
//   Resolve       turns a name handed from outside (scripts, server data) into a path
//                 inside a root: never absolute, never climbing out with "..", and
//                 without any separator where a plain file name is asked.
//   ReadGuarded   reads a regular file (no folder, device or pipe) of at most a size
//                 cap, so a stray path cannot hang the app or fill its memory.
// Failures throw FileError, whose message names the path and the cause.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Files {
    // Reads larger than this fail unless the caller gives its own cap.
    static constexpr std::size_t DEFAULT_READ_LIMIT = 16u * 1024u * 1024u;

    enum class NameForm {
        PlainName,   // one file name: no separator, not "." or ".."
        RelativePath // folders separated by "/"; no "..", "." or empty part
    };

    // Replaces `file` with `data`. `mode` is the new file's permission bits. Writers
    // of one file at once each replace it whole; the last rename wins.
    static void WriteAtomic(const std::filesystem::path& file, std::string_view data, unsigned mode = 0644);
    // The same, reporting failure as false with the reason in `why`.
    static bool TryWriteAtomic(const std::filesystem::path& file, std::string_view data, std::string* why = nullptr,
                               unsigned mode = 0644);

    // root / name, after checking `name` against the form. Refused: empty names,
    // absolute names, a NUL or "\" anywhere, and the parts the form excludes.
    static std::filesystem::path Resolve(const std::filesystem::path& root, std::string_view name,
                                         NameForm form = NameForm::PlainName);
    // Whether Resolve would accept the name; the reason in `why` when not.
    static bool IsValidName(std::string_view name, NameForm form, std::string* why = nullptr);

    // The whole file. Throws FileError when it is missing, not a regular file, larger
    // than `limit` bytes, or cannot be read.
    static std::string ReadGuarded(const std::filesystem::path& file, std::size_t limit = DEFAULT_READ_LIMIT);
    // The same as bytes (no copy for callers that need a byte vector).
    static std::vector<std::uint8_t> ReadGuardedBytes(const std::filesystem::path& file,
                                                      std::size_t limit = DEFAULT_READ_LIMIT);

    // Streams a regular file of any size, in blocks, to `block`. Throws FileError like
    // ReadGuarded (without the cap), or what `block` throws.
    static void ReadBlocks(const std::filesystem::path& file, const std::function<void(std::string_view)>& block);

    // Flushes a folder's entries (after a rename or create in it) to disk.
    static void SyncFolder(const std::filesystem::path& folder);
};

} // namespace Engine
