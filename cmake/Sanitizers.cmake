if(TAMBRIX_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    # A fixed-address program needs no run-time relocations: with the checks'
    # own data they are a third of each test program's size.
    add_link_options(-fsanitize=address,undefined -no-pie)
    add_compile_definitions(TAMBRIX_SANITIZED=1)
elseif(TAMBRIX_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
    add_compile_definitions(TAMBRIX_SANITIZED=1)
elseif(NOT TAMBRIX_SANITIZE STREQUAL "")
    message(FATAL_ERROR "TAMBRIX_SANITIZE must be address, thread or empty")
endif()
if(NOT TAMBRIX_SANITIZE STREQUAL "")
    # Each sanitized test program carries its own copy of every library, and
    # line tables are all a report needs.
    add_compile_options(-g1)
endif()
