/*
 * Writes files so that readers see either the old or the new content in full, reads them under a
 * size limit or in blocks, and checks file names before joining them to a root folder. A write
 * goes to a temporary file, is flushed, renamed over the target, and then the folder is flushed;
 * that order is what protects the old content. Both kinds of read open the file through
 * OpenRegular. Failures are thrown as FileError, except in TryWriteAtomic and IsValidName, which
 * return false with a reason.
 */
#include "platform/engine/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Engine {

namespace {

std::string Cause(int err) {
    return std::strerror(err);
}

// Takes the error code as an argument because building the message, or a clean-up call before it,
// may change errno.
[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int err) {
    throw FileError(what + " " + path.string() + ": " + Cause(err));
}

void WriteAll(int fd, std::string_view data, const std::filesystem::path& path) {
    size_t done = 0;
    while (done < data.size()) {
        // write may take only part of the data: if it accepts 4 of 10 bytes, the next round offers
        // the remaining 6 from offset 4.
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot write", path, errno);
        }
        done += static_cast<size_t>(n);
    }
}

// Owns an open descriptor and closes it on destruction. A moved-from handle holds -1, so the
// descriptor is closed once.
struct FileHandle {
    int fd = -1;
    off_t size = 0;
    explicit FileHandle(int f) : fd(f) {}
    FileHandle(FileHandle&& o) noexcept : fd(std::exchange(o.fd, -1)), size(o.size) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle& operator=(FileHandle&&) = delete;
    ~FileHandle() {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens a regular file for reading; anything else (folder, device, pipe) is refused.
FileHandle OpenRegular(const std::filesystem::path& file) {
    // O_NONBLOCK: opening a FIFO must not wait for a writer; regular files ignore it.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        Fail("Cannot open", file, errno);
    // Takes ownership before the checks below, so the descriptor is closed when one of them
    // throws.
    FileHandle h(fd);
    struct stat st {};
    // Inspects the open descriptor and not the path, so the answer is about the very file that
    // will be read even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0)
        Fail("Cannot inspect", file, errno);
    if (!S_ISREG(st.st_mode))
        throw FileError("Cannot read " + file.string() + ": not a regular file");
    h.size = st.st_size;
    return h;
}

// A temporary beside `file` (the same folder, so the rename stays atomic) that no other
// writer uses: "<file>.<pid>-<n>.tmp", created exclusively. A name left by a crashed
// process whose pid came back is skipped.
std::pair<std::filesystem::path, int> CreateTemporary(const std::filesystem::path& file, unsigned mode) {
    // The counter keeps threads of this process apart, and the pid keeps processes apart.
    static std::atomic<std::uint64_t> next{0};
    const std::string pid = std::to_string(::getpid());
    for (int attempt = 0;; ++attempt) {
        std::filesystem::path tmp = file;
        // Appends to the file name itself: with pid 42, "a/save.json" becomes
        // "a/save.json.42-0.tmp".
        tmp += "." + pid + "-" + std::to_string(next.fetch_add(1, std::memory_order_relaxed)) + ".tmp";
        // O_EXCL makes open fail with EEXIST when the name is taken, and the loop then tries the
        // next number. The mode given here is still reduced by the umask; WriteAtomic sets the
        // exact one later.
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0)
            return {std::move(tmp), fd};
        if (errno != EEXIST || attempt >= 100)
            Fail("Cannot open", tmp, errno);
    }
}

} // namespace

// Flushes the folder's own entries, so that a rename in it survives a power loss. An empty path
// means the current folder, which is what parent_path gives for a bare file name.
void Files::SyncFolder(const std::filesystem::path& folder) {
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        Fail("Cannot open folder", dir, errno);
    const int rc = ::fsync(dfd);
    // Saved before close, which may overwrite errno.
    const int err = errno;
    ::close(dfd);
    // Some file systems refuse fsync on folders; the rename is done either way.
    if (rc != 0 && err != EINVAL && err != EROFS)
        Fail("Cannot flush folder", dir, err);
}

// Creates missing parent folders, then replaces the file in one step. An error before the rename
// removes the temporary and leaves the old file as it was. An error from the final folder flush
// comes after the rename, so the new content is then already in place.
void Files::WriteAtomic(const std::filesystem::path& file, std::string_view data, unsigned mode) {
    const std::filesystem::path dir = file.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec)
            throw FileError("Cannot create folder " + dir.string() + ": " + ec.message());
    }
    auto [tmp, fd] = CreateTemporary(file, mode);
    try {
        WriteAll(fd, data, tmp);
        if (::fchmod(fd, static_cast<mode_t>(mode)) != 0)
            Fail("Cannot set the mode of", tmp, errno);
        // The data must reach the disk before the rename; otherwise a crash could leave the final
        // name on an empty or partial file.
        if (::fsync(fd) != 0)
            Fail("Cannot flush", tmp, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    // Outside the try block on purpose: the handler there closes fd, and a descriptor must not be
    // closed twice.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        Fail("Cannot close", tmp, err);
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        const int err = errno;
        ::unlink(tmp.c_str());
        Fail("Cannot rename " + tmp.string() + " to", file, err);
    }
    SyncFolder(dir);
}

// Turns any std::exception from WriteAtomic into false. The reason is written only on failure, and
// why may be null.
bool Files::TryWriteAtomic(const std::filesystem::path& file, std::string_view data, std::string* why, unsigned mode) {
    try {
        WriteAtomic(file, data, mode);
        return true;
    } catch (const std::exception& e) {
        if (why)
            *why = e.what();
        return false;
    }
}

// Judges the text alone and looks up nothing on disk. Both forms refuse empty and absolute names,
// NUL and backslash; a plain name may hold no "/", while a path is checked part by part.
bool Files::IsValidName(std::string_view name, NameForm form, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    if (name.empty())
        return refuse("the name is empty");
    if (name.find('\0') != std::string_view::npos)
        return refuse("the name holds a NUL character");
    if (name.find('\\') != std::string_view::npos)
        return refuse("the name holds a \"\\\"");
    if (name.front() == '/')
        return refuse("the name is absolute");
    if (form == NameForm::PlainName) {
        if (name.find('/') != std::string_view::npos)
            return refuse("a plain file name may not hold \"/\"");
        if (name == "." || name == "..")
            return refuse("the name is \"" + std::string(name) + "\"");
        return true;
    }
    size_t start = 0;
    // The <= matters for a trailing slash: for "a/" the second round starts at 2, equal to the
    // size, and finds the empty part. For "a/b" start ends at 4, past the size of 3, and the loop
    // stops.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        const std::string_view part = name.substr(start, end - start);
        if (part.empty())
            return refuse("the path has an empty part");
        if (part == "." || part == "..")
            return refuse("the path may not hold \"" + std::string(part) + "\"");
        start = end + 1;
    }
    return true;
}

std::filesystem::path Files::Resolve(const std::filesystem::path& root, std::string_view name, NameForm form) {
    std::string why;
    if (!IsValidName(name, form, &why))
        throw FileError("Refused the file name \"" + std::string(name) + "\": " + why);
    // Joining with an absolute path would discard root, which is why IsValidName has to refuse a
    // leading "/" first.
    return root / std::filesystem::path(std::string(name));
}

namespace {

// One read(2), retried when interrupted; 0 at the end of the file.
size_t ReadSome(int fd, void* into, size_t size, const std::filesystem::path& file) {
    for (;;) {
        const ssize_t n = ::read(fd, into, size);
        if (n >= 0)
            return static_cast<size_t>(n);
        if (errno != EINTR)
            Fail("Cannot read", file, errno);
    }
}

// The guarded read into a string or a byte vector (both grow by resize).
template <typename Buffer>
Buffer ReadGuardedInto(const std::filesystem::path& file, std::size_t limit) {
    FileHandle h = OpenRegular(file);
    const int fd = h.fd;
    const auto size = static_cast<unsigned long long>(h.size);
    // Refuses an oversized file before any memory is set aside for it. A file of exactly limit
    // bytes is accepted.
    if (size > limit)
        throw FileError("Cannot read " + file.string() + ": " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(limit) + " allowed");
    Buffer out;
    // Sized from fstat, so a file that does not change is read without growing the buffer. An
    // empty file goes straight to the probe.
    out.resize(static_cast<size_t>(size));
    size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            // The file may have grown since fstat: a one-byte probe tells, so the buffer
            // grows (and is copied) only when there is more to read, up to the cap.
            char probe;
            if (ReadSome(fd, &probe, 1, file) == 0)
                break;
            if (out.size() >= limit)
                throw FileError("Cannot read " + file.string() + ": more than the " + std::to_string(limit) +
                                " bytes allowed");
            // Grows by up to 4096 bytes but never past the limit: with 10 bytes read and a limit
            // of 12, the buffer becomes 12. The probe byte has already left the file, so it is
            // stored as the next byte.
            out.resize(std::min(limit, out.size() + 4096));
            out[done++] = static_cast<typename Buffer::value_type>(probe);
            continue;
        }
        const size_t n = ReadSome(fd, out.data() + done, out.size() - done, file);
        if (n == 0)
            break;
        done += n;
    }
    // Cuts off the unused tail, left when the file shrank after fstat or the last growth was not
    // filled.
    out.resize(done);
    return out;
}

} // namespace

std::string Files::ReadGuarded(const std::filesystem::path& file, std::size_t limit) {
    return ReadGuardedInto<std::string>(file, limit);
}

std::vector<std::uint8_t> Files::ReadGuardedBytes(const std::filesystem::path& file, std::size_t limit) {
    return ReadGuardedInto<std::vector<std::uint8_t>>(file, limit);
}

// Passes the file on in pieces of at most 64 KiB, with no limit on the total. The view points into
// a buffer that is reused, so block must copy what it wants to keep. Pieces can end anywhere, even
// inside a line or character, and an empty file gives no call. If block throws, the file is closed
// and the exception goes to the caller.
void Files::ReadBlocks(const std::filesystem::path& file, const std::function<void(std::string_view)>& block) {
    FileHandle h = OpenRegular(file);
    char buf[64 * 1024];
    for (;;) {
        ssize_t n = ::read(h.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("Cannot read", file, errno);
        }
        if (n == 0)
            return;
        block(std::string_view(buf, static_cast<size_t>(n)));
    }
}

} // namespace Engine
