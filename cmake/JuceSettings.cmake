# One place for how every framework target of ours is compiled: the plug-in formats, the tests,
# the host tool, the benchmarks and the artwork generator.
find_package(JUCE 7.0.5 CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(ZLIB REQUIRED)

set(QUORVEL_JUCE_DEFINITIONS
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_INCLUDE_PNGLIB_CODE=0
    JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_STRICT_REFCOUNTEDPOINTER=1)

get_target_property(quorvel_juce_core_includes juce::juce_core INTERFACE_INCLUDE_DIRECTORIES)
list(GET quorvel_juce_core_includes 0 QUORVEL_JUCE_MODULES_DIR)
file(GLOB_RECURSE QUORVEL_JUCE_MODULE_SOURCES
    "${QUORVEL_JUCE_MODULES_DIR}/*.cpp" "${QUORVEL_JUCE_MODULES_DIR}/*.c")

# Framework settings for a target that compiles framework modules (directly or through quorvel_shared).
function(quorvel_juce_settings target)
    target_compile_definitions(${target} PRIVATE ${QUORVEL_JUCE_DEFINITIONS})
    target_include_directories(${target} SYSTEM PRIVATE "${QUORVEL_JUCE_MODULES_DIR}")
    target_link_libraries(${target} PRIVATE PNG::PNG ZLIB::ZLIB
        juce::juce_recommended_config_flags juce::juce_recommended_lto_flags)
    # The framework's own sources are not ours to fix: compile them without warnings, and let the
    # undefined-behaviour sanitizer weigh its reports in them against tests/ubsan.supp (through
    # UBSAN_OPTIONS) instead of ending the run at once, as it does for ours.
    set(framework_options -w)
    if(QUORVEL_SANITIZERS MATCHES "undefined")
        list(APPEND framework_options -fsanitize-recover=undefined)
    endif()
    set_source_files_properties(${QUORVEL_JUCE_MODULE_SOURCES} TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS "${framework_options}")
    quorvel_warnings(${target})
endfunction()
