# Building the assistant's pages (desktop-mini/, React + Vite) in the build folder and putting them in
# src-ui/mini/, where the asset packer finds them. scripts/setup installs the project's npm packages.

find_program(KAVRION_NPM npm REQUIRED)

set(KAVRION_MINI_SOURCE_DIR ${PROJECT_SOURCE_DIR}/desktop-mini)
set(KAVRION_MINI_OUTPUT_DIR ${PROJECT_SOURCE_DIR}/src-ui/mini)

# kavrion_build_mini_pages(<variable>)
# Adds the command that builds the pages and sets <variable> to the files it writes. The command runs
# again when a source, the configuration, the lock or the deployment values change; its outputs
# must be listed where they are packed, because a clean checkout has none of them when CMake
# configures. A file the command leaves unchanged keeps its time, and what is packed from it is not
# packed again.
function(kavrion_build_mini_pages variable)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${KAVRION_MINI_SOURCE_DIR}/src/*)
    set(deployment_module ${KAVRION_GENERATED_DIR}/src-ui/deployment.js)
    set(outputs
        ${KAVRION_MINI_OUTPUT_DIR}/index.html
        ${KAVRION_MINI_OUTPUT_DIR}/native-smoke.html
        ${KAVRION_MINI_OUTPUT_DIR}/build-source.json
        ${KAVRION_MINI_OUTPUT_DIR}/assets/mini.js
        ${KAVRION_MINI_OUTPUT_DIR}/assets/mini.css)
    add_custom_command(
        OUTPUT ${outputs}
        COMMAND ${CMAKE_COMMAND} -E env KAVRION_DEPLOYMENT_MODULE=${deployment_module}
            KAVRION_MINI_STAGING_DIR=${KAVRION_GENERATED_DIR}/mini-pages ${KAVRION_NPM} run --silent build
        WORKING_DIRECTORY ${KAVRION_MINI_SOURCE_DIR}
        DEPENDS
            ${sources}
            ${deployment_module}
            ${PROJECT_SOURCE_DIR}/src-ui/content/content-data.js
            ${KAVRION_MINI_SOURCE_DIR}/index.html
            ${KAVRION_MINI_SOURCE_DIR}/native-smoke.html
            ${KAVRION_MINI_SOURCE_DIR}/package.json
            ${KAVRION_MINI_SOURCE_DIR}/package-lock.json
            ${KAVRION_MINI_SOURCE_DIR}/vite.config.js
            ${KAVRION_MINI_SOURCE_DIR}/scripts/build-folders.js
            ${KAVRION_MINI_SOURCE_DIR}/scripts/write-build-source.js
            ${KAVRION_MINI_SOURCE_DIR}/scripts/install-pages.js
        COMMENT "Building the assistant's pages"
        VERBATIM)
    set(${variable} ${outputs} PARENT_SCOPE)
endfunction()
