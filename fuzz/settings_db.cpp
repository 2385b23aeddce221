// A settings store of any bytes, with a write-ahead log of any bytes beside it: the store
// opens it (or moves it aside, or plays in memory), reads every key as each kind, writes, and
// a store opened afterwards holds what was written. Never a crash, a hang or a lost write.
//
// Input: four bytes (little-endian) giving the length of the file's part, the file, then the
// log (none when empty). A length past the end takes everything as the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace fs = std::filesystem;

namespace {
const fs::path& Folder() {
    static const fs::path dir = [] {
        auto d = fs::temp_directory_path() / ("tubesort-fuzz-store-" + std::to_string(::getpid()));
        fs::create_directories(d);
        eng::Log::SetConsole(false);
        return d;
    }();
    return dir;
}

void Put(const fs::path& p, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& dir = Folder();
    for (auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    std::uint32_t fileSize = 0;
    if (size >= 4) std::memcpy(&fileSize, data, 4);
    const std::uint8_t* rest = data + (size >= 4 ? 4 : size);
    const std::size_t restSize = size >= 4 ? size - 4 : 0;
    if (fileSize > restSize) fileSize = std::uint32_t(restSize);
    const fs::path file = dir / "settings.db";
    Put(file, rest, fileSize);
    if (restSize > fileSize) Put(dir / "settings.db-wal", rest + fileSize, restSize - fileSize);

    bool saved = false;
    {
        eng::SettingsStore store(file);
        for (const std::string& key : store.Keys()) {
            (void)store.GetInt(key, 7);
            (void)store.GetFloat(key, 0.5f);
            (void)store.GetString(key, "x");
            if (!store.HasKey(key)) __builtin_trap();  // listed, so it is there
        }
        store.SetInt("All_Level_Complete", 12);
        store.AddInt("Coins", 5, 100);
        store.SetString("Current_DayTime", "01/04/2027 07:30:00");
        if (store.GetInt("All_Level_Complete") != 12) __builtin_trap();
        saved = store.Flush() && !store.File().empty();
        store.Checkpoint();
    }
    if (saved) {
        // What a store on the file wrote is there for the next start.
        eng::SettingsStore again(file);
        if (again.RecoveredFrom() || again.GetInt("All_Level_Complete") != 12 ||
            again.GetString("Current_DayTime") != "01/04/2027 07:30:00")
            __builtin_trap();
    }
    return 0;
}
