#include "model/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

namespace ladder {
namespace {

std::string errorText(int error) {
    return std::strerror(error);
}

constexpr const char* kNotRegular = "not a regular file";

std::string folderOf(const std::string& path) {
    const std::filesystem::path p(path);
    const std::filesystem::path parent = p.parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string nameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Temporary files of a name are ".NAME.XXXXXX" in its folder; mkstemp fills the six characters.
std::string temporaryPattern(const std::string& path) {
    return folderOf(path) + "/." + nameOf(path) + ".XXXXXX";
}

class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    void reset(int fd) {
        close();
        fd_ = fd;
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int close() {
        int rc = 0;
        if (fd_ >= 0) {
            rc = ::close(fd_);
            fd_ = -1;
        }
        return rc;
    }

  private:
    int fd_;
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
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

// Removes the temporary files of a name that no running write holds: a write keeps its
// temporary file locked until it is renamed into place, and a killed one loses the lock.
void removeLeftovers(const std::string& path) {
    const std::string folder = folderOf(path);
    const std::string prefix = "." + nameOf(path) + ".";
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) {
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string leftover = folder + "/" + name;
        const Descriptor fd(::open(leftover.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (fd.valid() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::unlink(leftover.c_str());
        }
    }
}

// A new, locked temporary file next to path.
std::pair<std::string, int> makeTemporary(const std::string& path) {
    std::string temp = temporaryPattern(path);
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::flock(fd, LOCK_EX | LOCK_NB);
    }
    return {temp, fd};
}

// Gives the file at target a second name, backup, replacing whatever had that name: a hard link
// where the file system has them, else a copy. Never touches target; failures are ignored.
void makeBackup(const std::string& target, const std::string& backup) {
    removeLeftovers(backup);
    // A save stopped between its backup and its rename leaves the backup as a second name of the
    // file itself: it already is what it should be (and a rename onto it would do nothing).
    struct stat file {};
    struct stat kept {};
    if (::stat(target.c_str(), &file) == 0 && ::lstat(backup.c_str(), &kept) == 0 &&
        file.st_dev == kept.st_dev && file.st_ino == kept.st_ino) {
        return;
    }
    auto [temp, fd] = makeTemporary(backup);
    if (fd < 0) {
        return;
    }
    Descriptor held(fd);
    // The temporary name is taken over by the link; a copy is written into the file itself.
    bool made = ::unlink(temp.c_str()) == 0 && ::link(target.c_str(), temp.c_str()) == 0;
    if (!made) {
        ::unlink(temp.c_str());
        held.close();
        std::tie(temp, fd) = makeTemporary(backup);
        if (fd < 0) {
            return;
        }
        Descriptor copy(fd);
        std::vector<std::uint8_t> old;
        struct stat st {};
        made = !readWholeFile(target, old) && ::stat(target.c_str(), &st) == 0 &&
               !writeAll(copy.get(), old) && ::fchmod(copy.get(), st.st_mode & 07777) == 0 &&
               ::fsync(copy.get()) == 0 && copy.close() == 0;
    }
    if (!made || ::rename(temp.c_str(), backup.c_str()) != 0) {
        ::unlink(temp.c_str());
    }
}

// One file written under a temporary name, waiting to be moved into place.
class PreparedFile {
  public:
    PreparedFile() = default;
    ~PreparedFile() {
        if (fd_.valid()) {
            ::unlink(temp_.c_str());
        }
    }
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;

    std::optional<std::string> prepare(const std::string& path, std::span<const std::uint8_t> data,
                                       const BackupRule& backupOf) {
        target_ = resolveLinks(path);
        // Refuse the targets a rename would not protect: a folder, a device or pipe, a read-only file.
        struct stat st {};
        existed_ = ::stat(target_.c_str(), &st) == 0;
        if (!existed_ && errno != ENOENT) {
            return errorText(errno);
        }
        if (existed_ && S_ISDIR(st.st_mode)) {
            return errorText(EISDIR);
        }
        if (existed_ && !S_ISREG(st.st_mode)) {
            return std::string(kNotRegular);
        }
        if (existed_ && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
            return errorText(EACCES);
        }
        if (existed_ && backupOf) {
            backup_ = backupOf(target_);
        }

        removeLeftovers(target_);
        auto [temp, fd] = makeTemporary(target_);
        if (fd < 0) {
            return errorText(errno);
        }
        temp_ = temp;
        fd_.reset(fd);
        if (auto error = writeAll(fd, data)) {
            return error;
        }
        // The new file takes the target's permission bits, or those a new file would get.
        mode_t mode = 0;
        if (existed_) {
            mode = st.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) {
            return errorText(errno);
        }
        return std::nullopt;
    }

    std::optional<std::string> commit() {
        if (!backup_.empty()) {
            makeBackup(target_, backup_);
        }
        if (::rename(temp_.c_str(), target_.c_str()) != 0) {
            return errorText(errno);
        }
        // Closed (and so unlocked) only now: until the rename, a cleaner must leave the file alone.
        const int rc = fd_.close();
        syncFolder(folderOf(target_));
        if (rc != 0) {
            return errorText(errno);
        }
        return std::nullopt;
    }

  private:
    std::string target_;
    std::string backup_;
    std::string temp_;
    Descriptor fd_;
    bool existed_ = false;
};

} // namespace

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool fileIsReadOnly(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

std::string resolveLinks(const std::string& path) {
    std::string current = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return current;
        }
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            return current;
        }
        target.resize(static_cast<std::size_t>(n));
        current = !target.empty() && target[0] == '/' ? target : folderOf(current) + "/" + target;
    }
    return current; // a loop: the stat of the writer reports it
}

std::optional<ReadError> readWholeFile(const std::string& path, std::vector<std::uint8_t>& out,
                                       std::size_t maxBytes) {
    out.clear();
    // Not blocking: opening a pipe would otherwise wait for a writer.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        return ReadError{errorText(errno)};
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        return ReadError{errorText(errno)};
    }
    if (S_ISDIR(st.st_mode)) {
        return ReadError{errorText(EISDIR)};
    }
    if (!S_ISREG(st.st_mode)) {
        return ReadError{kNotRegular, true};
    }
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        return ReadError{"larger than " + std::to_string(maxBytes) + " bytes", true};
    }
    // One byte more than allowed shows a file that has grown since.
    out.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (done > maxBytes) {
                out.clear();
                return ReadError{"larger than " + std::to_string(maxBytes) + " bytes", true};
            }
            out.resize(std::min(out.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd.get(), out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int e = errno;
            out.clear();
            return ReadError{errorText(e)};
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    out.resize(done);
    return std::nullopt;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> data,
                                               const BackupRule& backupOf) {
    PreparedFile file;
    if (auto error = file.prepare(path, data, backupOf)) {
        return error;
    }
    return file.commit();
}

std::optional<FileWriteFailure> writeFilesAtomically(std::span<const FileToWrite> files) {
    std::vector<std::unique_ptr<PreparedFile>> prepared;
    for (const FileToWrite& f : files) {
        prepared.push_back(std::make_unique<PreparedFile>());
        if (auto error = prepared.back()->prepare(f.path, f.data, {})) {
            return FileWriteFailure{f.path, *error};
        }
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (auto error = prepared[i]->commit()) {
            return FileWriteFailure{files[i].path, *error};
        }
    }
    return std::nullopt;
}

} // namespace ladder
