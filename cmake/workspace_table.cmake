# The full workspaces and their site paths are written once, in the pages' module named below: the
# pages import it as it stands (they also run from a checkout, in a plain browser), and the native
# side's table and the page scripts of the workspace views are written from it here.

set(KAVRION_WORKSPACE_TABLE_MODULE ${PROJECT_SOURCE_DIR}/src-ui/workspace/workspace-table.js)
set(workspace_table_reader ${PROJECT_SOURCE_DIR}/tools/workspace_table/workspace_table.mjs)

find_program(KAVRION_NODE node REQUIRED)
execute_process(
    COMMAND ${KAVRION_NODE} ${workspace_table_reader} ${KAVRION_WORKSPACE_TABLE_MODULE}
    OUTPUT_VARIABLE workspace_table
    RESULT_VARIABLE workspace_table_status)
if(NOT workspace_table_status EQUAL 0)
    message(FATAL_ERROR "the workspace table ${KAVRION_WORKSPACE_TABLE_MODULE} could not be read")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KAVRION_WORKSPACE_TABLE_MODULE}
    ${workspace_table_reader})

string(JSON workspace_table_length LENGTH "${workspace_table}")
math(EXPR workspace_table_last "${workspace_table_length} - 1")
foreach(workspace_table_index RANGE ${workspace_table_last})
    string(JSON workspace_table_key MEMBER "${workspace_table}" ${workspace_table_index})
    string(JSON ${workspace_table_key} GET "${workspace_table}" ${workspace_table_key})
endforeach()
file(RELATIVE_PATH KAVRION_WORKSPACE_TABLE_NAME ${PROJECT_SOURCE_DIR} ${KAVRION_WORKSPACE_TABLE_MODULE})

configure_file(${PROJECT_SOURCE_DIR}/src/site/workspace_table.h.in ${KAVRION_GENERATED_DIR}/site/workspace_table.h
    @ONLY)
# The page adapter and the training exit script of the workspace views are plain scripts in the
# site's pages, which cannot import modules: their packed copies get the hosts and the workspace
# table written in.
configure_file(${PROJECT_SOURCE_DIR}/src-ui/workspace/remote-shell.js ${KAVRION_GENERATED_DIR}/src-ui/workspace/remote-shell.js @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/src-ui/workspace/training-presentation.js
    ${KAVRION_GENERATED_DIR}/src-ui/workspace/training-presentation.js @ONLY)
