# One module of the program = one folder = one object library named kavrion_<module>.
# kavrion_core (a static library) gathers the objects of every module.

# -Wrestrict is off: GCC 12 reports false overlaps inside std::string at -O3 (clang has no such
# warning, and refuses the option).
set(KAVRION_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wimplicit-fallthrough
    -Wno-missing-field-initializers $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict> -Werror)
# The vptr check is off: WebKit is built without type information, and its objects pass through
# inline library code that the check instruments in our binary.
set(KAVRION_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

# The checking build links with lld, or gold, where the toolchain has them: a second or more off each
# of its programs against the default linker. Its programs are not position independent: most of the
# start of a process of the sanitizer build goes to relocating a position-independent one, and the
# tests start a thousand of them.
if(KAVRION_CHECKING_BUILD)
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE OFF)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld KAVRION_HAS_LLD)
    check_linker_flag(CXX -fuse-ld=gold KAVRION_HAS_GOLD)
    if(KAVRION_HAS_LLD)
        add_link_options(-fuse-ld=lld)
    elseif(KAVRION_HAS_GOLD)
        add_link_options(-fuse-ld=gold)
    endif()
endif()

# The sanitizer build is the one the tests run: it keeps line tables only (its reports still name the
# function, file and line), which makes a compile about a third quicker. Its programs name only the
# libraries they use: each test is a process of its own, and one that loads the web engine's two
# hundred libraries without calling them takes twice as long to start.
if(KAVRION_SANITIZE)
    add_compile_options(${KAVRION_SANITIZER_FLAGS} -g1)
    add_link_options(${KAVRION_SANITIZER_FLAGS} LINKER:--as-needed)
    # Most modules include the same standard and JSON headers, whose parsing is about a second of
    # each compile: they are compiled once, and every module reuses them. Other builds compile each
    # header as it is written, so that an include a file lacks still fails there. Headers compiled
    # once fit only units that define the same macros: every unit is compiled as threaded code, as
    # most already are.
    add_compile_options(-pthread)
    add_library(kavrion_module_headers OBJECT ${PROJECT_SOURCE_DIR}/src/precompiled_headers.cpp)
    target_compile_options(kavrion_module_headers PRIVATE ${KAVRION_WARNINGS})
    target_precompile_headers(kavrion_module_headers PRIVATE
        <chrono> <filesystem> <functional> <map> <memory> <mutex> <optional> <string> <string_view> <vector>
        <nlohmann/json.hpp>)
endif()

# A fuzz build instruments every module for coverage; only the targets in fuzz/ link libFuzzer itself.
# Uninstrumented, it compiles every file as a plain build does: the clang check reads its compile
# commands.
if(KAVRION_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "KAVRION_FUZZ needs clang: configure with CC=clang CXX=clang++")
    endif()
    if(KAVRION_FUZZ_INSTRUMENT)
        add_compile_options(-fsanitize=fuzzer-no-link ${KAVRION_SANITIZER_FLAGS})
        add_link_options(${KAVRION_SANITIZER_FLAGS})
    endif()
endif()

define_property(GLOBAL PROPERTY KAVRION_MODULES BRIEF_DOCS "module targets" FULL_DOCS "module targets")
define_property(GLOBAL PROPERTY KAVRION_MODULE_NAMES BRIEF_DOCS "every module" FULL_DOCS "every module")

# kavrion_module(<name> [TEST_SUPPORT] SOURCES ... [IMPLEMENTATION <headers>...]
#     [DEPENDS <targets or libraries>...])
# DEPENDS names every module (kavrion_<module>) whose headers the module's files include, and the
# libraries it links; the layering check (tests/layering) holds the two to each other. TEST_SUPPORT
# keeps the module out of kavrion_core: only the tests link it. IMPLEMENTATION names a facility's
# headers that only the platform and main may include: the machine's own implementation and its
# parts, which feature modules never reach past the facility's interface.
function(kavrion_module name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "TEST_SUPPORT" "" "SOURCES;IMPLEMENTATION;DEPENDS")
    set(target kavrion_${name})
    add_library(${target} OBJECT ${ARG_SOURCES})
    kavrion_compile_listed_alone(${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
    target_compile_options(${target} PRIVATE ${KAVRION_WARNINGS})
    if(KAVRION_SANITIZE)
        target_precompile_headers(${target} REUSE_FROM kavrion_module_headers)
    endif()
    if(ARG_DEPENDS)
        target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
    endif()
    if(NOT ARG_TEST_SUPPORT)
        set_property(GLOBAL APPEND PROPERTY KAVRION_MODULES ${target})
    endif()
    set_property(GLOBAL APPEND PROPERTY KAVRION_MODULE_NAMES ${name})
    set_property(TARGET ${target} PROPERTY KAVRION_FOLDER ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(TARGET ${target} PROPERTY KAVRION_TEST_SUPPORT ${ARG_TEST_SUPPORT})
    set_property(TARGET ${target} PROPERTY KAVRION_IMPLEMENTATION "${ARG_IMPLEMENTATION}")
endfunction()

# Writes what the layering check reads, one line per module:
# "<name>|<folder>|<test support>|<implementation header>;...|<link library>|<link library>...".
function(kavrion_write_module_manifest path)
    get_property(names GLOBAL PROPERTY KAVRION_MODULE_NAMES)
    set(lines "")
    foreach(name IN LISTS names)
        get_target_property(folder kavrion_${name} KAVRION_FOLDER)
        get_target_property(test_support kavrion_${name} KAVRION_TEST_SUPPORT)
        get_target_property(implementation kavrion_${name} KAVRION_IMPLEMENTATION)
        if(NOT implementation)
            set(implementation "")
        endif()
        string(APPEND lines "${name}|${folder}|${test_support}|${implementation}|$<JOIN:$<TARGET_PROPERTY:kavrion_${name},LINK_LIBRARIES>,|>\n")
    endforeach()
    file(GENERATE OUTPUT ${path} CONTENT "${lines}")
endfunction()

function(kavrion_core_library)
    get_property(modules GLOBAL PROPERTY KAVRION_MODULES)
    # Linking an object library directly puts its objects into the archive.
    add_library(kavrion_core STATIC)
    target_link_libraries(kavrion_core PUBLIC ${modules})
endfunction()
