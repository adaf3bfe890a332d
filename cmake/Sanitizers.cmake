# QUORVEL_SANITIZERS: a comma-separated list for -fsanitize (for example "address,undefined" or "thread").
set(QUORVEL_SANITIZERS "" CACHE STRING "Sanitizers to build every target with")

if(QUORVEL_SANITIZERS)
    add_compile_options(-fsanitize=${QUORVEL_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${QUORVEL_SANITIZERS})
endif()
