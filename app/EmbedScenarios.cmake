# Writes OUTPUT, a C++ source that holds the text of every scenario file named in MANIFEST
# (one path a line), so the program carries its scenarios wherever it runs.
#   cmake -DMANIFEST=scenarios.list -DOUTPUT=ShippedScenarios.cpp -P EmbedScenarios.cmake

file(STRINGS "${MANIFEST}" inputs)
set(texts "")
set(entries "")
set(count 0)
foreach(path IN LISTS inputs)
  get_filename_component(name "${path}" NAME_WLE)
  if(NOT name MATCHES "^[A-Za-z0-9_-]+$")
    message(FATAL_ERROR "scenario file ${path}: name it with letters, digits, '-' and '_' only")
  endif()
  file(READ "${path}" hex HEX)
  # Every byte as a character, so any text (quotes, backslashes, non-ASCII) and any length
  # survive; a closing 0 keeps an empty file's array from being empty. Sixteen bytes a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1', " bytes "${hex}")
  string(REPEAT "'[^']+', " 16 sixteen)
  string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
  string(REPLACE ", \n" ",\n" bytes "${bytes}")
  string(APPEND texts "constexpr char kText${count}[] = {\n    ${bytes}0};\n")
  string(APPEND entries
         "    ShippedScenario{\"${name}\", std::string_view(kText${count}, sizeof kText${count} - 1)},\n")
  math(EXPR count "${count} + 1")
endforeach()

set(source "// Generated from scenarios/*.txt by app/EmbedScenarios.cmake; do not edit.

#include \"Scenario.h\"

#include <array>

namespace app {
namespace {

${texts}
const std::array<ShippedScenario, ${count}> kShipped = {{
${entries}}};

}  // namespace

std::span<const ShippedScenario> ShippedScenarios() {
    return kShipped;
}

}  // namespace app
")

# Rewritten only when it changes, so an unchanged scenario set compiles nothing.
file(WRITE "${OUTPUT}.new" "${source}")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
