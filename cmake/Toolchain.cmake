# Compiler cache and linker: both are optional, both matter on a 2-core CI machine.
find_program(VANT_CCACHE ccache)
set(vant_launcher)
if(VANT_MEASURE_BUILD)
  # Every compile and link records its CPU time and peak memory (tools/build-cost.sh reports them).
  find_program(VANT_TIME time PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  set(vant_launcher ${PROJECT_SOURCE_DIR}/tools/measure-compile.sh ${CMAKE_BINARY_DIR}/compile_costs.log)
  set(CMAKE_CXX_LINKER_LAUNCHER ${vant_launcher})
endif()
if(VANT_CCACHE)
  list(APPEND vant_launcher ${VANT_CCACHE})
endif()
if(vant_launcher)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${vant_launcher})
endif()

find_program(VANT_MOLD mold)
if(VANT_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -fcheck-new)

# Boost's containers force their small helpers inline even without optimisation, so every container
# instance copies them, with their sanitizer checks, into each function that uses them: about a
# quarter of the code of a unit that registers container types. Unoptimised builds call them.
add_compile_definitions($<$<CONFIG:Debug>:BOOST_CONTAINER_DISABLE_FORCEINLINE>
  $<$<CONFIG:Debug>:BOOST_INTRUSIVE_DISABLE_FORCEINLINE> $<$<CONFIG:Debug>:BOOST_MOVE_DISABLE_FORCEINLINE>)

if(VANT_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
