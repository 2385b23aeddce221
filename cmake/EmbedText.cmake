# Writes a C++ source that holds the given files as built-in text resources:
#   std::string_view tubesort::embedded::Text(std::string_view fileName)
set(body "")
set(table "")
set(i 0)
foreach(f IN LISTS FILES)
  file(READ ${f} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  get_filename_component(name ${f} NAME)
  string(APPEND body "static const unsigned char kData${i}[] = {${hex}0x00};\n")
  string(APPEND table "    {\"${name}\", {reinterpret_cast<const char*>(kData${i}), sizeof(kData${i}) - 1}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE ${OUT}.tmp "// Generated at build time from data/; do not edit.
#include <string_view>
#include <utility>
namespace tubesort::embedded {
${body}
static const std::pair<std::string_view, std::string_view> kTable[] = {
${table}    {\"\", \"\"},  // keeps the table non-empty
};
std::string_view Text(std::string_view fileName) {
    for (const auto& [name, text] : kTable)
        if (!name.empty() && name == fileName) return text;
    return {};
}
}  // namespace tubesort::embedded
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
