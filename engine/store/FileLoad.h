#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

/// Reads a whole file on a worker thread, so the frame loop never waits for a slow disk.
/// A routine starts one and waits until Done(); the bytes or the error are read on the main
/// thread. Destroying the load (also when the routine that owns it is stopped) waits for the
/// worker and frees what it read: nothing outlives the owner.
class FileLoad {
public:
    /// Starts reading `file`. An empty path fails with an error naming it.
    explicit FileLoad(std::filesystem::path file);
    ~FileLoad();
    FileLoad(const FileLoad&) = delete;
    FileLoad& operator=(const FileLoad&) = delete;

    /// The worker has finished, with the bytes or with an error.
    bool Done() const;
    /// Empty while running and after a good read; otherwise why it failed, naming the file.
    std::string Error() const;
    /// What was read (empty until Done and on failure).
    const std::vector<std::uint8_t>& Bytes() const;
    const std::filesystem::path& File() const { return file_; }

private:
    struct State;
    std::filesystem::path file_;
    std::unique_ptr<State> state_;
};

}  // namespace eng
