#pragma once
#include <sys/mount.h>

#include <filesystem>

/// Mounts `dir` on itself read-only, so that root too cannot write there (permissions do not
/// stop root). False where this process may not mount. The caller unmounts it
/// (umount2(dir, MNT_DETACH)), unless the mount lives in a namespace of the process's own.
inline bool ReadOnlyBindMount(const std::filesystem::path& dir) {
    if (::mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0)
        return true;
    ::umount2(dir.c_str(), MNT_DETACH);
    return false;
}
