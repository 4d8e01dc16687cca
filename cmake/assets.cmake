# Packing a front-end folder into an asset table at build time.

pkg_check_modules(brotlienc REQUIRED IMPORTED_TARGET libbrotlienc)
pkg_check_modules(brotlidec REQUIRED IMPORTED_TARGET libbrotlidec)
pkg_check_modules(sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(libpng REQUIRED IMPORTED_TARGET libpng)
find_package(fmt REQUIRED)

# kavrion_pack_assets(<variable> NAME <name> FUNCTION <namespace::function> FOLDERS <folder>...
#                     [BUILT <file>...])
# Sets <variable> to the generated source that defines the table function. Later folders overlay
# earlier ones. The table is packed again when any file under the folders changes, appears or goes.
# BUILT names files under the folders that a build command writes: the table waits for them, which a
# list taken when CMake configures cannot do on a clean checkout.
function(kavrion_pack_assets variable)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "NAME;FUNCTION" "FOLDERS;BUILT")
    set(files)
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*)
        list(APPEND files ${found})
    endforeach()
    # Listed once and in one place whether or not an earlier build left them there, so their
    # appearance does not change the list.
    if(ARG_BUILT)
        list(REMOVE_ITEM files ${ARG_BUILT})
        list(APPEND files ${ARG_BUILT})
    endif()
    set(output ${KAVRION_GENERATED_DIR}/assets/${ARG_NAME})
    # Written only when the list changes, so a removed file also makes the table be packed again.
    file(CONFIGURE OUTPUT ${output}.files CONTENT "${files}")
    add_custom_command(
        OUTPUT ${output}.bin ${output}.cpp
        COMMAND kavrion-asset-packer --blob ${output}.bin --index ${output}.cpp --function ${ARG_FUNCTION} ${ARG_FOLDERS}
        DEPENDS kavrion-asset-packer ${output}.files ${files}
        COMMENT "Packing ${ARG_NAME}"
        VERBATIM)
    set_source_files_properties(${output}.cpp PROPERTIES OBJECT_DEPENDS ${output}.bin)
    set(${variable} ${output}.cpp PARENT_SCOPE)
endfunction()

# kavrion_list_page_scripts(<folder> <output>)
# Writes <output>, a page module exporting PACKED_SCRIPTS: the scripts of the front-end folder, as
# paths relative to it, the built assistant pages left out. The frame reads it to tell a page module
# this build does not include from one that fails to load, without asking the page origin for a file
# that may not be there. Written again when a script appears or goes.
function(kavrion_list_page_scripts folder output)
    file(GLOB_RECURSE scripts CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/*.js)
    list(FILTER scripts EXCLUDE REGEX "^mini/")
    list(SORT scripts)
    list(TRANSFORM scripts PREPEND "    \"")
    list(TRANSFORM scripts APPEND "\",")
    list(JOIN scripts "\n" rows)
    file(CONFIGURE OUTPUT ${output} CONTENT
"// Written by the build: the scripts packed from the front-end folder, by their paths in it.
export const PACKED_SCRIPTS = Object.freeze([
@rows@
]);
" @ONLY)
endfunction()
