#include "ferrymate/operations/partial_keeping_target.h"

#include "entry/replacement_file.h"
#include "ferrymate/platform/system_reason.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pf {
namespace {

// Where the bytes end up: a symbolic link is followed to the file it names.
std::string resolved(const std::string& path) {
    std::error_code error;
    const auto target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Why an existing `target` cannot be replaced (set in errno); true when it
// can, or does not exist.
bool replaceable(const std::string& target) {
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISREG(status.st_mode)) {
        errno = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    return ::access(target.c_str(), W_OK) == 0;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t done = ::write(fd, bytes.data(), bytes.size());
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(done));
    }
    return true;
}

} // namespace

PartialKeepingTarget::PartialKeepingTarget(std::string pcPath)
    : m_pcPath(std::move(pcPath)), m_partialPath(m_pcPath + kPartialSuffix) {}

PartialKeepingTarget::~PartialKeepingTarget() {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // The blocks that arrived stay in the partial file; one that holds
    // nothing is not kept.
    if (m_written == 0)
        ::unlink(m_partialPath.c_str());
}

bool PartialKeepingTarget::fail(const std::string& file, const char* what) {
    m_cause = "「" + file + "」" + what + " (" + SystemReason(errno) + ")";
    return false;
}

bool PartialKeepingTarget::Open() {
    if (m_pcPath.empty() || m_pcPath.back() == '/') {
        errno = EISDIR;
        return fail(m_pcPath, "に書き込めません");
    }
    const std::string target = resolved(m_pcPath);
    if (!replaceable(target))
        return fail(m_pcPath, "に書き込めません");
    // The partial file is made in the name's folder, the file put in place
    // in the folder of the file a link names.
    for (const std::string& folder : {folderOf(m_pcPath), folderOf(target)})
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return fail(folder, "にファイルを作れません");
    return true;
}

bool PartialKeepingTarget::createPartial() {
    // Whatever else bears the name (a link, say) is replaced, not followed.
    struct stat status {};
    if (::lstat(m_partialPath.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        ::unlink(m_partialPath.c_str());
    m_fd = ::open(m_partialPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return fail(m_partialPath, "を作れません");
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(m_fd);
        m_fd = -1;
        if (held) {
            m_cause = "「" + m_partialPath + "」には他のプログラムが受信しています。";
            return false;
        }
        return fail(m_partialPath, "を作れません");
    }
    if (::ftruncate(m_fd, 0) != 0 || !TakeOverFileAttributes(m_fd, resolved(m_pcPath)))
        return fail(m_partialPath, "を作れません");
    return true;
}

bool PartialKeepingTarget::Write(std::span<const std::uint8_t> block) {
    if (m_fd < 0 && !createPartial())
        return false;
    if (!writeAll(m_fd, block))
        return fail(m_partialPath, "に書き込めません");
    m_written += block.size();
    return true;
}

bool PartialKeepingTarget::Finish() {
    if (m_fd < 0 && !createPartial())
        return false;
    if (::fsync(m_fd) != 0)
        return fail(m_partialPath, "に書き込めません");
    if (!putInPlace())
        return false;
    ::close(m_fd);
    m_fd = -1;
    m_finished = true;
    return true;
}

bool PartialKeepingTarget::putInPlace() {
    const std::string target = resolved(m_pcPath);
    if (::rename(m_partialPath.c_str(), target.c_str()) == 0)
        return true;
    if (errno != EXDEV)
        return fail(m_pcPath, "を置き換えられません");
    // A link to another file system: the file it names is replaced by a
    // copy written beside it.
    if (!copyInPlace(target))
        return false;
    ::unlink(m_partialPath.c_str());
    return true;
}

bool PartialKeepingTarget::copyInPlace(const std::string& target) {
    const int in = ::open(m_partialPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return fail(m_partialPath, "を読めません");
    ReplacementFile copy(target);
    bool copied = copy.open();
    std::array<std::uint8_t, 65536> buffer{};
    while (copied) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            copied = got == 0 && copy.commit();
            break;
        }
        copied = copy.write(std::span(buffer).first(static_cast<std::size_t>(got)));
    }
    const int error = errno;
    ::close(in);
    errno = error;
    return copied || fail(target, "に書き込めません");
}

} // namespace pf
