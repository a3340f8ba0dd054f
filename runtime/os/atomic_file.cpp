#include "os/atomic_file.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

namespace rt::os {

namespace {

// Small writes gather up to this much before they reach the file; larger
// ones go straight through.
constexpr std::size_t kBufferSize = 64 * 1024;

// Every byte or the error number of the failure. A write that takes only a
// part (a file size limit reached, a disk filling up) is followed by one
// that says why it cannot go on.
int writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// A hidden name beside the target that no file has yet; it matches none of
// the names the runtime looks for in a folder (such as "job-N.pdf").
std::string temporaryName(const std::string& folder, const std::string& base)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string name = folder + "/." + base.substr(0, NAME_MAX - 16) + ".";
    for (int i = 0; i < 8; ++i)
        name += letters[random() % (sizeof letters - 1)];
    return name;
}

} // namespace

AtomicFile::AtomicFile(std::string hostPath) : target_(std::move(hostPath)) {}

AtomicFile::~AtomicFile() { cancel(); }

bool AtomicFile::fail(int error)
{
    if (error_ == 0)
        error_ = error;
    return false;
}

bool AtomicFile::open(std::optional<mode_t> mode)
{
    if (fd_ >= 0 || target_.empty())
        return fail(EINVAL);
    // A link stays a link: what it names gets the new content.
    struct stat st;
    if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(target_.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
    }
    if (::stat(target_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return fail(EISDIR);
        if (!mode)
            mode = st.st_mode & 07777;
    }
    const std::size_t slash = target_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "" : target_.substr(0, slash);
    const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
    if (base.empty())
        return fail(EISDIR);
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        std::string name = temporaryName(folder, base);
        fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            temporary_ = std::move(name);
        else if (errno != EEXIST)
            return fail(errno);
    }
    if (fd_ < 0)
        return fail(EEXIST);
    if (mode && ::fchmod(fd_, *mode) != 0) {
        fail(errno);
        cancel();
        return false;
    }
    return true;
}

bool AtomicFile::flushBuffer()
{
    if (buffer_.empty())
        return true;
    int error = writeAll(fd_, buffer_.data(), buffer_.size());
    buffer_.clear();
    return error == 0 || fail(error);
}

bool AtomicFile::write(const char* data, std::size_t size)
{
    if (fd_ < 0)
        return fail(EBADF);
    if (failed())
        return false;
    if (buffer_.size() + size <= kBufferSize) {
        buffer_.append(data, size);
        return buffer_.size() < kBufferSize || flushBuffer();
    }
    if (!flushBuffer())
        return false;
    int error = writeAll(fd_, data, size);
    return error == 0 || fail(error);
}

bool AtomicFile::commit()
{
    if (fd_ < 0)
        return fail(EBADF);
    // The content reaches the disk before the name does, so that the target
    // is, at every moment, either the old file or the whole new one.
    if (!failed())
        flushBuffer();
    if (!failed() && ::fsync(fd_) != 0)
        fail(errno);
    if (failed()) {
        cancel();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        fail(errno);
        cancel();
        return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        fail(errno);
        cancel();
        return false;
    }
    temporary_.clear();
    return true;
}

void AtomicFile::cancel()
{
    buffer_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool writeFileAtomically(const std::string& hostPath, const std::string& bytes)
{
    AtomicFile file(hostPath);
    return file.open() && file.write(bytes.data(), bytes.size()) && file.commit();
}

bool copyFileAtomically(const std::string& fromHostPath, const std::string& toHostPath)
{
    const int in = ::open(fromHostPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(in, &st) == 0 && S_ISREG(st.st_mode);
    AtomicFile out(toHostPath);
    ok = ok && out.open(st.st_mode & 07777);
    static constexpr std::size_t kPiece = 64 * 1024;
    std::string piece(kPiece, '\0');
    while (ok) {
        ssize_t n = ::read(in, piece.data(), kPiece);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = out.write(piece.data(), static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok && out.commit();
}

std::optional<std::string> readWholeFile(const std::string& hostPath)
{
    QString name = QString::fromStdString(hostPath);
    if (!QFileInfo(name).isFile())
        return std::nullopt;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = file.readAll();
    return data.toStdString();
}

} // namespace rt::os
