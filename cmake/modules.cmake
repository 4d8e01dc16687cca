# One module of the program = one folder = one object library named kavrion_<module>.
# kavrion_core (a static library) gathers the objects of every module.

# -Wrestrict is off: GCC 12 reports false overlaps inside std::string at -O3 (clang has no such
# warning, nor the option).
set(KAVRION_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough
    -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> -Werror)
# The vptr check is off: WebKit is built without type information, and its objects pass through
# inline library code that the check instruments in our binary.
set(KAVRION_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

if(KAVRION_SANITIZE)
    add_compile_options(${KAVRION_SANITIZER_FLAGS})
    add_link_options(${KAVRION_SANITIZER_FLAGS})
endif()

# A fuzz build instruments every module for coverage; only the targets in fuzz/ link libFuzzer itself.
if(KAVRION_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "KAVRION_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link ${KAVRION_SANITIZER_FLAGS})
    add_link_options(${KAVRION_SANITIZER_FLAGS})
endif()

define_property(GLOBAL PROPERTY KAVRION_MODULES BRIEF_DOCS "module targets" FULL_DOCS "module targets")

# kavrion_module(<name> SOURCES ... [DEPENDS <targets or libraries>...])
function(kavrion_module name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;DEPENDS")
    set(target kavrion_${name})
    add_library(${target} OBJECT ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_compile_options(${target} PRIVATE ${KAVRION_WARNINGS})
    if(ARG_DEPENDS)
        target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    endif()
    set_property(GLOBAL APPEND PROPERTY KAVRION_MODULES ${target})
endfunction()

function(kavrion_core_library)
    get_property(modules GLOBAL PROPERTY KAVRION_MODULES)
    # Linking an object library directly puts its objects into the archive.
    add_library(kavrion_core STATIC)
    target_link_libraries(kavrion_core PUBLIC ${modules})
endfunction()
