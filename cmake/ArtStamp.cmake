# Writes a C++ source with one stamp: a hash of every source that draws art or makes sounds.
# The player's art cache keys its entries with it, so changed drawing code never serves a
# picture drawn by the old code.
#   std::string_view art::ArtStamp()
set(all "")
foreach(f IN LISTS FILES)
  file(SHA256 ${f} h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 stamp "${all}")
string(SUBSTRING "${stamp}" 0 24 stamp)
file(WRITE ${OUT}.tmp "// Generated at build time from the drawing sources; do not edit.
#include <string_view>
namespace art {
std::string_view ArtStamp() { return \"${stamp}\"; }
}  // namespace art
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
