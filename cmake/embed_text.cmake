# kavrion_embed_text(<output variable> <input file> <qualified function name>)
#
# Makes the build generate a source file that defines `std::string_view <function>()`, returning the
# input file's bytes exactly. The file in the tree stays the one source of the text; the generated
# source is rewritten whenever the file changes. Add the returned path to the module's SOURCES and
# declare the function in one of its headers.
set(KAVRION_EMBED_TEXT_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/write_embedded_text.cmake)

function(kavrion_embed_text out_var input function)
    get_filename_component(input_path ${input} ABSOLUTE)
    get_filename_component(stem ${input} NAME_WE)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/embedded/${stem}.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${input_path} -DOUTPUT=${output} -DFUNCTION=${function}
                -P ${KAVRION_EMBED_TEXT_SCRIPT}
        DEPENDS ${input_path} ${KAVRION_EMBED_TEXT_SCRIPT}
        COMMENT "Embedding ${input}"
        VERBATIM)
    set(${out_var} ${output} PARENT_SCOPE)
endfunction()
