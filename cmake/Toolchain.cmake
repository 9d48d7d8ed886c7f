# Compiler cache and linker: both are optional, both matter on a 2-core CI machine.
find_program(VANT_CCACHE ccache)
if(VANT_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VANT_CCACHE})
endif()

find_program(VANT_MOLD mold)
if(VANT_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -fcheck-new)

if(VANT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
