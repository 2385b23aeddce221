/*
 * Reads a file on a thread of its own and publishes the result through one atomic flag. The
 * constructor starts the worker, which fills bytes or error and then sets done; the accessors
 * return empty values until they see it.
 */
#include "engine/store/FileLoad.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

namespace eng {

struct FileLoad::State {
    std::atomic<bool> done{false};
    // Written by the worker before `done` is set, read by the owner only after it is seen.
    std::vector<std::uint8_t> bytes;
    std::string error;
    std::thread worker;
};

namespace {

void Read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes, std::string& error) {
    if (file.empty()) {
        error = "no file named to load";
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open '" + file.string() + "': " + std::strerror(errno);
        return;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the position cannot be found, which is why the size is tested before the
    // resize.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        error = "cannot read '" + file.string() + "'";
        return;
    }
    bytes.resize(std::size_t(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        bytes.clear();
        error = "cannot read '" + file.string() + "'";
    }
}

}  // namespace

FileLoad::FileLoad(std::filesystem::path file)
    : file_(std::move(file)), state_(std::make_unique<State>()) {
    State* s = state_.get();
    // The worker gets its own copy of the path and a plain pointer to the state, which stays valid
    // because the destructor joins before the state is freed.
    s->worker = std::thread([s, file = file_] {
        Read(file, s->bytes, s->error);
        // The release store pairs with the acquire load in Done(), making the finished bytes and
        // error visible to whoever sees true.
        s->done.store(true, std::memory_order_release);
    });
}

FileLoad::~FileLoad() {
    if (state_->worker.joinable()) state_->worker.join();
}

bool FileLoad::Done() const {
    return state_->done.load(std::memory_order_acquire);
}

std::string FileLoad::Error() const {
    return Done() ? state_->error : std::string();
}

const std::vector<std::uint8_t>& FileLoad::Bytes() const {
    static const std::vector<std::uint8_t> none;
    return Done() ? state_->bytes : none;
}

}  // namespace eng
