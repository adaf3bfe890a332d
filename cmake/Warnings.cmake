# Strict warnings for our own code only. The framework's headers are included as system headers
# and its module sources are compiled quietly (see JuceSettings.cmake), so a warning here is always ours.
set(QUORVEL_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-align -Wformat=2
    -Wimplicit-fallthrough -Wzero-as-null-pointer-constant)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 at -O3 falsely flags juce::ListenerList.
    list(APPEND QUORVEL_WARNING_FLAGS -Wno-dangling-pointer)
endif()

function(quorvel_warnings target)
    target_compile_options(${target} PRIVATE ${QUORVEL_WARNING_FLAGS})
endfunction()
