# Run at build time by kavrion_embed_text: cmake -DINPUT=<file> -DOUTPUT=<.cpp> -DFUNCTION=<ns::name> -P <this>
if(NOT FUNCTION MATCHES "^(.+)::([A-Za-z_][A-Za-z0-9_]*)$")
    message(FATAL_ERROR "FUNCTION must be a namespace-qualified name, got '${FUNCTION}'")
endif()
set(namespace ${CMAKE_MATCH_1})
set(name ${CMAKE_MATCH_2})

file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
# Every byte as a \xNN escape, 32 bytes (128 characters) to a line of adjacent string literals.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
string(REPEAT "." 128 line)
string(REGEX REPLACE "(${line})" "\\1\"\n        \"" escaped "${escaped}")

get_filename_component(input_name ${INPUT} NAME)
file(WRITE ${OUTPUT}.tmp "// Generated from ${input_name} by the build; edit that file instead.
#include <string_view>

namespace ${namespace} {

std::string_view ${name}()
{
    static constexpr char bytes[${byte_count} + 1] = \"${escaped}\";
    return { bytes, ${byte_count} };
}

}
")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
