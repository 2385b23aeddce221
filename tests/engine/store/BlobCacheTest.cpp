/*
 * Checks a cache that keeps blobs of bytes as files in a folder, one per key, each valid only for
 * the stamp it was stored with, and the encoders that turn pictures and sounds into such blobs.
 * Most tests store through the cache, then disturb the folder behind its back with damaged bytes,
 * links, changed file times or a second cache, and load again. What cannot be used must come back
 * as a miss, after which CachedImage draws the picture anew and stores it. The later tests give
 * small limits, so that the order in which entries are removed can be seen from the files left.
 */
#include "engine/store/BlobCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/store/AssetBlobs.h"
#include "support/DataFolder.h"

namespace fs = std::filesystem;

namespace {

// An empty string skips the copy, because an empty vector's data() may be null and memcpy must not
// be given a null pointer even for zero bytes.
std::vector<std::byte> Bytes(const std::string& s) {
    std::vector<std::byte> out(s.size());
    if (!s.empty()) std::memcpy(out.data(), s.data(), s.size());
    return out;
}

// Stream buffer iterators take the bytes raw, without skipping whitespace as formatted reading
// would. A file that cannot be opened gives an empty vector.
std::vector<char> ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes straight to the path, around the cache. Truncating matters for the cases that shorten an
// entry: without it the old tail would remain.
void WriteFile(const fs::path& p, const std::vector<char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Makes a picture whose pixels differ by place, so swapped axes or lost rows would show. The shade
// is the blue of every pixel and tells which call drew it. Alpha alternates between 40 and 255,
// starting with 40 at (0, 0), so the result is never fully opaque.
eng::Image Checker(int w, int h, std::uint8_t shade) {
    eng::Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y) = {std::uint8_t(x * 7), std::uint8_t(y * 5), shade,
                            std::uint8_t((x + y) % 2 ? 255 : 40)};
    return img;
}

class BlobCacheTest : public ::testing::Test {
protected:
    void SetUp() override { dir = FreshTestFolder("blobs"); }
    // Removing a tree takes a symbolic link away without following it, so the tests that plant
    // links stay inside their own folder.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(BlobCacheTest, StoredBytesComeBackUnderTheirKeyAndStampOnly) {
    eng::BlobCache cache(dir / "cache");
    ASSERT_TRUE(cache.Store("art/a", "v1", Bytes("first picture")));
    ASSERT_TRUE(cache.Store("art/b", "v1", Bytes("second")));
    EXPECT_EQ(cache.Load("art/a", "v1"), Bytes("first picture"));
    EXPECT_EQ(cache.Load("art/b", "v1"), Bytes("second"));
    // Load returns an optional, and this checks that it holds nothing. That differs from an entry
    // of zero bytes, which is a hit holding an empty vector.
    EXPECT_FALSE(cache.Load("art/c", "v1")) << "never stored";
    EXPECT_FALSE(cache.Load("art/a", "v2")) << "drawn by other code";
    ASSERT_TRUE(cache.Store("art/a", "v1", Bytes("")));
    EXPECT_EQ(cache.Load("art/a", "v1"), Bytes("")) << "replaced, and empty is a value";
    for (const auto& e : fs::directory_iterator(dir / "cache"))
        EXPECT_EQ(e.path().extension(), ".bin") << "no temporary file is left behind";
}

// Every way a file can go wrong on disk must read as a miss, never as data.
TEST_F(BlobCacheTest, DamagedFilesAreIgnoredAndReplacedOnTheNextStore) {
    struct Case {
        const char* name;
        std::function<void(std::vector<char>&)> damage;
    };
    // The offsets follow the layout of an entry: 32 bytes of header, then key, stamp and data.
    // With a 10-byte key and a 7-byte stamp the 13 data bytes come last, so size() - 3 falls
    // inside them. A change to the file format has to be carried into these numbers, or a case
    // would damage another field than its name says.
    const std::vector<Case> cases = {
        {"empty file", [](auto& f) { f.clear(); }},
        {"header only", [](auto& f) { f.resize(32); }},
        {"last byte cut", [](auto& f) { f.pop_back(); }},
        {"byte appended", [](auto& f) { f.push_back('x'); }},
        {"data byte flipped", [](auto& f) { f[f.size() - 3] ^= 0x10; }},
        {"key byte flipped", [](auto& f) { f[32] ^= 0x01; }},
        {"stamp byte flipped", [](auto& f) { f[32 + 10] ^= 0x01; }},
        {"magic changed", [](auto& f) { f[0] = 'X'; }},
        {"format changed", [](auto& f) { f[4] ^= 0x7f; }},
        {"checksum changed", [](auto& f) { f[24] ^= 0x01; }},
        {"sizes shifted", [](auto& f) { f[16] ^= 0x02; }},
    };
    eng::BlobCache cache(dir);
    const std::string key = "art/ball/3";  // 10 bytes, so the stamp starts at 32 + 10
    const std::string stamp = "stamp-1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round begins with a sound entry again, replacing the picture the round before left
        // under the same key.
        ASSERT_TRUE(cache.Store(key, stamp, Bytes("picture bytes")));
        std::vector<char> file = ReadFile(cache.PathFor(key));
        c.damage(file);
        WriteFile(cache.PathFor(key), file);
        // Key and stamp are the right ones, so only the damage can cause the miss.
        EXPECT_FALSE(cache.Load(key, stamp));

        int draws = 0;
        auto draw = [&] {
            ++draws;
            return Checker(5, 3, 9);
        };
        // The first call finds nothing usable, draws and stores; the second must be served from
        // the file. Had the bad entry not been replaced, draws would be 2.
        const eng::Image first = eng::CachedImage(cache, key, stamp, draw);
        const eng::Image second = eng::CachedImage(cache, key, stamp, draw);
        EXPECT_EQ(draws, 1) << "drawn again once, then read back";
        EXPECT_EQ(second.pixels, first.pixels);
        EXPECT_EQ(second.width, 5);
    }
}

TEST_F(BlobCacheTest, AChangedStampRedrawsAndTheOldPictureIsNeverServed) {
    eng::BlobCache cache(dir);
    int draws = 0;
    // Makes a drawing function for one shade. The shade is captured by value because the parameter
    // is gone once this outer lambda returns, while draws outlives every call and is shared by
    // reference.
    auto draw = [&](std::uint8_t shade) {
        return [&draws, shade] {
            ++draws;
            return Checker(4, 4, shade);
        };
    };
    EXPECT_EQ(eng::CachedImage(cache, "k", "old code", draw(1)).At(0, 0).b, 1);
    EXPECT_EQ(eng::CachedImage(cache, "k", "new code", draw(2)).At(0, 0).b, 2);
    // The stamp matches the stored one, so draw(3) is not called and the blue is still 2.
    EXPECT_EQ(eng::CachedImage(cache, "k", "new code", draw(3)).At(0, 0).b, 2);
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(eng::CachedImage(cache, "k", "old code", draw(4)).At(0, 0).b, 4)
        << "one entry per key: the newer stamp replaced the old picture";
}

TEST_F(BlobCacheTest, WithoutAUsableFolderEverythingIsDrawnAndNothingBreaks) {
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the file is there before the
    // caches are built on it.
    std::ofstream(dir / "file") << "a file where the folder should be";
    // Three ways to have no folder: none given, a path taken by a regular file, and a path below
    // that file, where no folder can be made.
    const std::vector<eng::BlobCache> caches = {eng::BlobCache{}, eng::BlobCache(dir / "file"),
                                                eng::BlobCache(dir / "file" / "cache")};
    for (const eng::BlobCache& cache : caches) {
        SCOPED_TRACE(cache.Folder().string());
        EXPECT_FALSE(cache.Store("k", "s", Bytes("data")));
        EXPECT_FALSE(cache.Load("k", "s"));
        int draws = 0;
        // Storing fails, so the second round must draw again, and both rounds still get their
        // picture: a failed write costs time but no result.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(eng::CachedImage(cache, "k", "s",
                                       [&] {
                                           ++draws;
                                           return Checker(2, 2, 7);
                                       })
                          .width,
                      2);
        EXPECT_EQ(draws, 2);
    }
}

TEST(AssetBlobs, PicturesAndSoundsRoundTripAndRefuseEachOthersBytes) {
    const eng::Image img = Checker(7, 3, 200);
    auto back = eng::DecodeImage(eng::EncodeImage(img));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, img.pixels);

    eng::SoundData sound;
    sound.sampleRate = 22050;
    // Both ends of the signed 16-bit range and an odd number of samples, to catch lost signs,
    // clipping or an assumption of pairs.
    sound.samples = {0, 1200, -32768, 32767, -5};
    auto heard = eng::DecodeSound(eng::EncodeSound(sound));
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->sampleRate, 22050);
    EXPECT_EQ(heard->samples, sound.samples);

    // Both encodings are sound by themselves, so the decoder has to tell the kind of blob from its
    // bytes.
    EXPECT_FALSE(eng::DecodeImage(eng::EncodeSound(sound)));
    EXPECT_FALSE(eng::DecodeSound(eng::EncodeImage(img)));
    auto cut = eng::EncodeImage(img);
    cut.pop_back();
    EXPECT_FALSE(eng::DecodeImage(cut)) << "dimensions must account for every byte";
    // Empty input has to be refused before any header field is read from it.
    EXPECT_FALSE(eng::DecodeImage({}));
}

// The upload layout is what the renderer hands to the texture as it is: a pixel packs to
// 0xAARRGGBB whatever the machine's byte order, and the opaque flag travels with it.
TEST(AssetBlobs, PackedPicturesKeepTheirWordsAndOpaqueFlagAndRefuseOtherBytes) {
    eng::Image img(2, 1);
    img.At(0, 0) = {0x11, 0x22, 0x33, 0xff};
    img.At(1, 0) = {0x44, 0x55, 0x66, 0x80};
    const eng::PackedImage packed = eng::Pack(img);
    // Red 0x11, green 0x22, blue 0x33 and alpha 0xff become 0xff112233: alpha in the top byte,
    // blue in the lowest.
    EXPECT_EQ(packed.argb, (std::vector<std::uint32_t>{0xff112233u, 0x80445566u}));
    // One pixel with alpha 0x80 is enough to clear the flag; the picture two lines down has 255
    // everywhere and sets it.
    EXPECT_FALSE(packed.opaque);
    EXPECT_EQ(eng::Unpack(packed).pixels, img.pixels);
    EXPECT_TRUE(eng::Pack(eng::Image(3, 2, {1, 2, 3, 255})).opaque);

    auto back = eng::DecodePacked(eng::EncodePacked(packed));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 2);
    EXPECT_EQ(back->argb, packed.argb);
    EXPECT_FALSE(back->opaque);
    EXPECT_TRUE(
        eng::DecodePacked(eng::EncodePacked(eng::Pack(eng::Image(4, 4, {9, 9, 9, 255}))))->opaque);

    EXPECT_FALSE(eng::DecodePacked(eng::EncodeImage(img))) << "a straight RGBA entry";
    EXPECT_FALSE(eng::DecodeImage(eng::EncodePacked(packed)));
    auto cut = eng::EncodePacked(packed);
    cut.pop_back();
    EXPECT_FALSE(eng::DecodePacked(cut));
    auto flag = eng::EncodePacked(packed);
    // A flag of 7 must make the whole entry invalid instead of being read as true.
    flag[12] = std::byte{7};  // the opaque flag is 0 or 1
    EXPECT_FALSE(eng::DecodePacked(flag));
}

TEST(BlobChecksum, SeesLengthOrderAndEveryByte) {
    std::vector<std::byte> data(100, std::byte{0});
    // The base that every variation below must differ from. All bytes are zero, so a plain sum
    // would not notice an added zero.
    const auto base = eng::BlobCache::Checksum(data, 1);
    EXPECT_NE(eng::BlobCache::Checksum(data, 2), base) << "seeded";
    auto longer = data;
    longer.push_back(std::byte{0});
    EXPECT_NE(eng::BlobCache::Checksum(longer, 1), base) << "trailing zeros count";
    // The first and last byte and two between. As 100 is no multiple of 8, 16 or 32, byte 99 lies
    // in the remainder of a loop with such a step, where a byte is easily left out.
    for (std::size_t i : {std::size_t(0), std::size_t(31), std::size_t(64), std::size_t(99)}) {
        auto changed = data;
        changed[i] = std::byte{1};
        EXPECT_NE(eng::BlobCache::Checksum(changed, 1), base) << "byte " << i;
    }
}

}  // namespace

namespace {

// The player's folder may hold anything under an entry's name; a load must return at once
// with a miss (a FIFO opened blocking would hang the start for ever) and never read through
// a link.
TEST_F(BlobCacheTest, WhatIsNoRegularFileOfItsOwnReadsAsAMissAtOnce) {
    eng::BlobCache cache(dir / "cache");
    eng::BlobCache elsewhere(dir / "elsewhere");
    // A valid entry with the same key and stamp as the one loaded below, so reading through the
    // link would count as a hit and fail the test.
    ASSERT_TRUE(elsewhere.Store("art/a", "v1", Bytes("planted")));
    ASSERT_TRUE(cache.Store("art/seed", "v1", Bytes("x")));  // creates the folder
    const struct {
        const char* name;
        std::function<void(const fs::path&)> plant;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a link to a valid entry",
         [&](const fs::path& p) { fs::create_symlink(elsewhere.PathFor("art/a"), p); }},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("/no/such/file", p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path entry = cache.PathFor("art/a");
        // Clears what the round before left. For a link this removes the link itself, not the
        // entry in the other folder.
        fs::remove_all(entry);
        c.plant(entry);
        EXPECT_FALSE(cache.Load("art/a", "v1"));
        // symlink_status looks at the entry itself, where status would follow a link to its
        // target. Only the planted folder skips the rest of the round.
        if (fs::is_directory(fs::symlink_status(entry))) continue;  // stays, and stays a miss
        ASSERT_TRUE(cache.Store("art/a", "v1", Bytes("drawn"))) << "replaced by a real entry";
        EXPECT_EQ(cache.Load("art/a", "v1"), Bytes("drawn"));
    }
    // A store that opened the link and wrote through it would have put "drawn" here; the link has
    // to be replaced.
    EXPECT_EQ(elsewhere.Load("art/a", "v1"), Bytes("planted")) << "the link's target is untouched";
}

// No store writes an entry past the budget, so a file larger than it is not read at all (a
// sparse file of gigabytes would take seconds and its size in memory) but removed, even when
// it is a sound entry that a cache with a larger budget wrote.
TEST_F(BlobCacheTest, AnEntryLargerThanTheBudgetIsRemovedUnread) {
    // Two MiB: within the first budget of 8 MiB and over the later one of 1 MiB.
    const std::string big(2 << 20, 'b');
    ASSERT_TRUE(eng::BlobCache(dir / "cache", {.budgetBytes = 8 << 20, .minFreeBytes = 0})
                    .Store("art/bg", "v1", Bytes(big)));
    ASSERT_TRUE(eng::BlobCache(dir / "cache", {.budgetBytes = 8 << 20, .minFreeBytes = 0})
                    .Load("art/bg", "v1"))
        << "the entry itself is sound";
    // Opens the same folder with the smaller budget. A minimum of zero free bytes keeps the
    // outcome independent of how full the test machine's disk is.
    eng::BlobCache cache(dir / "cache", {.budgetBytes = 1 << 20, .minFreeBytes = 0});
    const fs::path file = cache.PathFor("art/bg");
    EXPECT_FALSE(cache.Load("art/bg", "v1"));
    EXPECT_FALSE(fs::exists(file)) << "removed, not kept to be read again on every start";

    ASSERT_TRUE(cache.Store("art/bg", "v1", Bytes("small")));
    EXPECT_EQ(cache.Load("art/bg", "v1"), Bytes("small")) << "its place is free for a new one";
}

TEST_F(BlobCacheTest, AFolderThatIsALinkIsNotUsed) {
    fs::create_directories(dir / "real");
    fs::create_directory_symlink(dir / "real", dir / "cache");
    eng::BlobCache cache(dir / "cache");
    EXPECT_FALSE(cache.Store("art/a", "v1", Bytes("x")));
    EXPECT_TRUE(fs::is_empty(dir / "real"));
    // The same folder under its real path takes the entry, which shows that the link alone was the
    // reason for the refusal. The load through the link below must then miss although a sound
    // entry is there.
    eng::BlobCache real(dir / "real");
    ASSERT_TRUE(real.Store("art/a", "v1", Bytes("x")));
    EXPECT_FALSE(cache.Load("art/a", "v1"));
}

TEST_F(BlobCacheTest, PastItsBudgetTheOldestEntriesGoFirst) {
    const std::vector<std::byte> kilo(1000, std::byte{7});
    // Each file holds its 1000 bytes of data plus header, key and stamp, so three fit into 3500
    // and four do not. After five stores at least the first two must be gone.
    eng::BlobCache cache(dir / "cache", {.budgetBytes = 3500, .minFreeBytes = 0});
    const auto t0 = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (int i = 0; i < 5; ++i) {
        const std::string key = "art/" + std::to_string(i);
        ASSERT_TRUE(cache.Store(key, "v1", kilo));
        // Sets the ages by hand, a minute apart, because files written in quick succession could
        // carry the same time. All lie in the past, so the entry being stored next is the newest.
        fs::last_write_time(cache.PathFor(key), t0 + std::chrono::minutes(i));
    }
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(dir / "cache")) total += e.file_size();
    EXPECT_LE(total, 3500u);
    EXPECT_FALSE(cache.Load("art/0", "v1")) << "the oldest went";
    EXPECT_FALSE(cache.Load("art/1", "v1"));
    EXPECT_TRUE(cache.Load("art/3", "v1"));
    EXPECT_TRUE(cache.Load("art/4", "v1")) << "the newest stays";
    EXPECT_FALSE(cache.Store("art/big", "v1", std::vector<std::byte>(4000)))
        << "an entry larger than the whole budget is not written";
}

// Adds up what the files really hold, as a check on the cache's own count. It does not go into
// subfolders.
std::uintmax_t FolderBytes(const fs::path& folder) {
    std::uintmax_t total = 0;
    for (const auto& e : fs::directory_iterator(folder)) total += e.file_size();
    return total;
}

// The folder is counted once, then its size kept as a running total: replacing entries with
// larger and smaller ones, and removing the oldest, must keep that total true, or the folder
// would grow past the budget (total too low) or lose entries it has room for (too high).
TEST_F(BlobCacheTest, TheRunningTotalKeepsTheBudgetAcrossReplacementsWithoutRecounting) {
    // The recount interval is far above the 40 stores made here, so no periodic recount can put a
    // wrong total right.
    eng::BlobCache cache(dir / "cache",
                         {.budgetBytes = 5000, .minFreeBytes = 0, .recountEvery = 1u << 30});
    const auto t0 = fs::file_time_type::clock::now() - std::chrono::hours(1);
    std::uintmax_t most = 0;
    for (int i = 0; i < 40; ++i) {
        // Seven keys in turn, so from the eighth store on a key comes round again, and its old
        // size has to be taken off the total if the entry is still there.
        const std::string key = "art/" + std::to_string(i % 7);
        // Key 2, for example, is stored with 494 bytes at i = 2, with 1173 at i = 9 and with 952
        // at i = 16.
        const std::size_t bytes = 300 + std::size_t(i * 97 % 900);  // grows and shrinks
        ASSERT_TRUE(cache.Store(key, "v1", std::vector<std::byte>(bytes, std::byte(i))));
        fs::last_write_time(cache.PathFor(key), t0 + std::chrono::seconds(i));
        const std::uintmax_t now = FolderBytes(dir / "cache");
        EXPECT_LE(now, 5000u) << "after store " << i;
        most = std::max(most, now);
        const auto back = cache.Load(key, "v1");
        ASSERT_TRUE(back) << "the newest entry stays, store " << i;
        EXPECT_EQ(back->size(), bytes);
    }
    // Guards the other direction: a total that drifted upwards would keep the folder small and
    // pass the limit check in the loop.
    EXPECT_GT(most, 4000u) << "entries are removed only when the budget needs it";
}

// Another cache on the same folder (another copy of the game) writes behind this one's back:
// its total runs low only until the next full count, and the newest entries of both stay.
TEST_F(BlobCacheTest, ASecondCacheWritingTheSameFolderIsCaughtByTheNextFullCount) {
    const eng::BlobCache::Limits limits{.budgetBytes = 3500, .minFreeBytes = 0, .recountEvery = 4};
    // Both caches work on one folder but keep separate totals, so neither learns of the other's
    // files until it counts the folder again.
    eng::BlobCache mine(dir / "cache", limits), theirs(dir / "cache", limits);
    const std::vector<std::byte> kilo(1000, std::byte{7});
    const auto t0 = fs::file_time_type::clock::now() - std::chrono::hours(1);
    int at = 0;
    // Stores and then dates the entry. The counter is shared by both caches, so the times give one
    // order of age over all entries. An ASSERT in a lambda leaves only the lambda, so the loop
    // goes on after a failure.
    auto store = [&](const eng::BlobCache& cache, const std::string& key) {
        ASSERT_TRUE(cache.Store(key, "v1", kilo));
        fs::last_write_time(cache.PathFor(key), t0 + std::chrono::seconds(++at));
    };
    for (int i = 0; i < 12; ++i) {
        store(mine, "mine/" + std::to_string(i));
        store(theirs, "theirs/" + std::to_string(i));
        // Each knows its own half: the folder holds at most both budgets' worth.
        EXPECT_LE(FolderBytes(dir / "cache"), 2 * 3500u) << "round " << i;
        EXPECT_TRUE(mine.Load("mine/" + std::to_string(i), "v1")) << "round " << i;
        EXPECT_TRUE(theirs.Load("theirs/" + std::to_string(i), "v1")) << "round " << i;
    }
    // The other copy is gone; within a full count's worth of stores the budget holds again.
    for (int i = 0; i < 4; ++i) store(mine, "later/" + std::to_string(i));
    // Four stores equal the recount interval, so a full count must fall among them and find the
    // files of the other cache.
    EXPECT_LE(FolderBytes(dir / "cache"), 3500u);
    EXPECT_TRUE(mine.Load("later/3", "v1"));
    EXPECT_TRUE(mine.Load("later/2", "v1"));
    EXPECT_FALSE(theirs.Load("theirs/11", "v1")) << "older than all three kept";
}

TEST_F(BlobCacheTest, LowFreeSpaceStopsWriting) {
    // The budget is huge and the free space asked for is more than a disk offers, so only the
    // free-space rule can refuse the store.
    eng::BlobCache cache(dir / "cache", {.budgetBytes = 1ull << 40, .minFreeBytes = 1ull << 62});
    EXPECT_FALSE(cache.Store("art/a", "v1", Bytes("x")));
    EXPECT_FALSE(cache.Load("art/a", "v1"));
}

}  // namespace
