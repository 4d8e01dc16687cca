# The checking build compiles the files of a target in batches of eight, a compile each: the headers
# and templates they share are compiled once a batch instead of once a file, which takes about half
# off it. Every other build compiles each file alone, and the clang check of the test run
# (scripts/fuzz --check) proves that each still stands on its own.
if(KAVRION_CHECKING_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    # Batched, every file is included in another, where GCC takes a type of its unnamed namespace
    # for one that a header gives every file that includes it.
    add_compile_options($<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endif()

# These files define in their unnamed namespace a name that a file of their batch defines too, name
# a parameter as such a name (clang's -Wshadow), or meet X11's global names there: they are compiled
# alone in the build that batches too.
set(KAVRION_COMPILED_ALONE
    src/device_diagnostics/diagnostics_install.cpp
    src/device_diagnostics/resource_sampler.cpp
    src/images/png_decoder.cpp
    src/mini/mini_setup.cpp
    src/mini/panel.cpp
    src/mini_offline/offline_bodies.cpp
    src/mini_offline/offline_index.cpp
    src/mini_smoke/self_check_report.cpp
    src/platform/displays/xrandr_outputs.cpp
    src/platform/shell/gtk/gtk_save_dialog.cpp
    tests/assets/request_path_test.cpp
    tests/assets/scheme_handler_test.cpp
    tests/assets/serve_app_asset_test.cpp
    tests/client_update/update_download_test.cpp
    tests/cursor_skins/restore_record_test.cpp
    tests/cursor_skins/scheme_apply_test.cpp
    tests/cursor_skins/scheme_status_test.cpp
    tests/desktop_preview/desktop_preview_command_test.cpp
    tests/device_diagnostics/command_gate_test.cpp
    tests/device_diagnostics/diagnostics_commands_test.cpp
    tests/device_diagnostics/power_commands_test.cpp
    tests/device_diagnostics/power_journal_test.cpp
    tests/device_diagnostics/power_switch_test.cpp
    tests/device_diagnostics/resource_sampler_test.cpp
    tests/embedded_workspaces/training_presentation_test.cpp
    tests/equipment_card/card_write_test.cpp
    tests/equipment_detection/peripheral_report_test.cpp
    tests/equipment_detection/peripherals_command_test.cpp
    tests/gui/card_window_test.cpp
    tests/gui/client_ball_test.cpp
    tests/gui/client_cursors_test.cpp
    tests/gui/desktop_integration_test.cpp
    tests/gui/training_view_test.cpp
    tests/gui/workspace_events_test.cpp
    tests/gui/workspace_view_test.cpp
    tests/images/imagemagick_pictures_test.cpp
    tests/images/png_decoder_test.cpp
    tests/images/png_encoder_test.cpp
    tests/mini/placement_math_test.cpp
    tests/mini_offline/offline_reading_test.cpp
    tests/native_api/http_date_test.cpp
    tests/native_api/session_cookie_test.cpp
    tests/native_api/session_state_test.cpp
    tests/native_api/session_storage_test.cpp
    tests/native_transport/endpoints_test.cpp
    tests/platform/files/regular_file_test.cpp
    tests/platform/files/whole_file_test.cpp
    tests/platform/pointer_theme/theme_folder_test.cpp
    tests/platform/power/power_plans_test.cpp
    tests/platform/shell/window_requests_test.cpp
)
list(TRANSFORM KAVRION_COMPILED_ALONE PREPEND ${PROJECT_SOURCE_DIR}/)

# kavrion_compile_listed_alone(<sources>...): where a target is made, its files of the list above.
function(kavrion_compile_listed_alone)
    foreach(source IN LISTS ARGN)
        get_filename_component(path ${source} ABSOLUTE)
        if(path IN_LIST KAVRION_COMPILED_ALONE)
            set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()
