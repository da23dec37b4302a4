#include "model/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace ladder {
namespace {

std::string errorText(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path) {
    const std::filesystem::path p(path);
    const std::filesystem::path parent = p.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Closes a descriptor and removes the temporary file unless released.
class TemporaryFile {
public:
    explicit TemporaryFile(std::string pattern) : path_(std::move(pattern)) {
        fd_ = ::mkstemp(path_.data());
        created_ = fd_ >= 0;
    }
    ~TemporaryFile() {
        closeFile();
        if (created_ && !released_) {
            ::unlink(path_.c_str());
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool valid() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    int closeFile() {
        int rc = 0;
        if (fd_ >= 0) {
            rc = ::close(fd_);
            fd_ = -1;
        }
        return rc;
    }
    void release() { released_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool created_ = false;
    bool released_ = false;
};

std::optional<std::string> writeAll(int fd, std::span<const std::uint8_t> data) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errorText(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool fileIsReadOnly(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::optional<std::string> readWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return errorText(errno);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int e = errno;
        ::close(fd);
        return errorText(e);
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return errorText(EISDIR);
    }
    // Read straight into a buffer of the file's size; go on past it should the file have grown.
    out.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            out.resize(out.size() * 2);
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int e = errno;
            ::close(fd);
            out.clear();
            return errorText(e);
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    ::close(fd);
    return std::nullopt;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                                               const std::function<void()>& beforeReplace) {
    // Refuse the targets a rename would not protect: a folder, a read-only file.
    struct stat target {};
    const bool targetExists = ::stat(path.c_str(), &target) == 0;
    if (targetExists && S_ISDIR(target.st_mode)) {
        return errorText(EISDIR);
    }
    if (targetExists && (target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return errorText(EACCES);
    }

    const std::string folder = folderOf(path);
    TemporaryFile temp(folder + "/." + std::filesystem::path(path).filename().string() + ".XXXXXX");
    if (!temp.valid()) {
        return errorText(errno);
    }
    if (auto error = writeAll(temp.fd(), data)) {
        return error;
    }
    // The new file takes the target's permission bits, or those a new file would get.
    mode_t mode = 0;
    if (targetExists) {
        mode = target.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(temp.fd(), mode) != 0 || ::fsync(temp.fd()) != 0) {
        return errorText(errno);
    }
    if (temp.closeFile() != 0) {
        return errorText(errno);
    }

    if (beforeReplace) {
        beforeReplace();
    }
    if (::rename(temp.path().c_str(), path.c_str()) != 0) {
        return errorText(errno);
    }
    temp.release();
    syncFolder(folder);
    return std::nullopt;
}

} // namespace ladder
