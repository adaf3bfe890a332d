# The plug-in in the formats this machine builds. AAX is added when an AAX SDK is configured:
#   cmake --preset release -DQUORVEL_AAX_SDK_PATH=/path/to/aax-sdk
set(QUORVEL_AAX_SDK_PATH "" CACHE PATH "Folder of an AAX SDK; when set, the AAX format is built as well")

set(quorvel_plugin_formats VST3 LV2 Standalone)
if(QUORVEL_AAX_SDK_PATH)
    juce_set_aax_sdk_path("${QUORVEL_AAX_SDK_PATH}")
    list(APPEND quorvel_plugin_formats AAX)
endif()

# Debian's plug-in client replaces the LV2 URI by the plug-in name unless the build defines it,
# and LV2 hosts want a URI without dots.
set(quorvel_lv2_uri "urn:vexmoor:quorvel")

# Writing the LV2 manifest loads the plug-in and builds a processor, which writes its presets below
# the home folder: the framework's manifest helper runs with a home inside the build tree instead.
if(TARGET juce::juce_lv2_helper AND NOT TARGET juce_lv2_helper)
    get_target_property(quorvel_lv2_helper juce::juce_lv2_helper IMPORTED_LOCATION_NONE)
    set(quorvel_lv2_helper_script "${CMAKE_CURRENT_BINARY_DIR}/lv2-helper/juce_lv2_helper")
    # A plug-in built with the address sanitizer loads only into a process whose first library is the
    # sanitizer's runtime, which the framework's helper is not built with.
    set(quorvel_lv2_helper_environment "")
    if(QUORVEL_SANITIZERS MATCHES "address")
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
            OUTPUT_VARIABLE quorvel_asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
        set(quorvel_lv2_helper_environment "LD_PRELOAD=\"${quorvel_asan_runtime}\" ASAN_OPTIONS=detect_leaks=0 ")
    endif()
    file(CONFIGURE OUTPUT "${quorvel_lv2_helper_script}"
        CONTENT "#!/bin/sh\n${quorvel_lv2_helper_environment}HOME=\"${CMAKE_CURRENT_BINARY_DIR}/lv2-helper/home\" exec \"${quorvel_lv2_helper}\" \"$@\"\n")
    file(CHMOD "${quorvel_lv2_helper_script}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    add_executable(juce_lv2_helper IMPORTED)
    set_target_properties(juce_lv2_helper PROPERTIES IMPORTED_LOCATION "${quorvel_lv2_helper_script}")
endif()

juce_add_plugin(Quorvel
    PRODUCT_NAME "Quorvel"
    PLUGIN_NAME "Quorvel"
    COMPANY_NAME "Vexmoor"
    PLUGIN_MANUFACTURER_CODE Manu
    PLUGIN_CODE Qv3k
    BUNDLE_ID com.Vexmoor.Quorvel
    AAX_IDENTIFIER com.Vexmoor.Quorvel
    VERSION 2.0.0
    AAX_CATEGORY AAX_ePlugInCategory_Dynamics
    VST3_CATEGORIES Fx Dynamics
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    LV2URI "${quorvel_lv2_uri}"
    COPY_PLUGIN_AFTER_BUILD FALSE
    FORMATS ${quorvel_plugin_formats})

target_link_libraries(Quorvel PRIVATE quorvel_shared)
quorvel_juce_settings(Quorvel)

# The format wrappers compile framework code too: the same framework settings, and the LV2 URI.
target_compile_definitions(Quorvel INTERFACE
    ${QUORVEL_JUCE_DEFINITIONS}
    JucePlugin_LV2URI="${quorvel_lv2_uri}")
