# Lua: LuaJIT from Debian, and luabind built here from Debian's source package against it. Debian's
# luabind binary is built for Lua 5.2 and cannot link with LuaJIT (its symbols are versioned for
# liblua5.2), so it is never used. tools/install-deps.sh unpacks the source, Debian's patches applied,
# into the folder below.
#
# Every target that includes luabind's headers gets the same build options through the target: they
# change declarations (LUABIND_NO_EXCEPTIONS replaces its exceptions by the error and cast-failure
# callbacks, which the engine's Lua error reporting installs).
pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)

if(DEFINED ENV{VANT_DEPS_DIR})
  set(vant_deps_default $ENV{VANT_DEPS_DIR})
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(vant_deps_default $ENV{XDG_CACHE_HOME}/vant-deps)
else()
  set(vant_deps_default $ENV{HOME}/.cache/vant-deps)
endif()
set(VANT_LUABIND_SOURCE_DIR ${vant_deps_default}/luabind CACHE PATH "luabind's unpacked Debian source package")
if(NOT EXISTS ${VANT_LUABIND_SOURCE_DIR}/src/class.cpp OR NOT EXISTS ${VANT_LUABIND_SOURCE_DIR}/luabind/luabind.hpp)
  message(FATAL_ERROR "luabind's source is not in ${VANT_LUABIND_SOURCE_DIR}: run tools/install-deps.sh, "
                      "which unpacks Debian's source package there (or set VANT_LUABIND_SOURCE_DIR)")
endif()

file(GLOB vant_luabind_sources ${VANT_LUABIND_SOURCE_DIR}/src/*.cpp)
add_library(luabind STATIC ${vant_luabind_sources})
# The options header that luabind's own build generates, from the same settings.
set(LUABIND_NO_EXCEPTIONS ON)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/luabind-options/luabind)
configure_file(${VANT_LUABIND_SOURCE_DIR}/build_information.hpp.cmake_in
  ${CMAKE_BINARY_DIR}/luabind-options/luabind/build_information.hpp)
# A luabind object lives in a Lua userdata, which LuaJIT aligns to 8 bytes, but its holder buffer asks for
# the platform's largest alignment (16): the compiler may then use aligned 16-byte moves on a misaligned
# object. The holders it keeps there (pointers and class ids) need 8, so the buffer asks for 8. The
# corrected header is found before the original by every target.
set(vant_luabind_object_rep ${VANT_LUABIND_SOURCE_DIR}/luabind/detail/object_rep.hpp)
file(READ ${vant_luabind_object_rep} vant_object_rep_text)
set(vant_object_rep_from "boost::aligned_storage<instance_buffer_size> m_instance_buffer;")
string(FIND "${vant_object_rep_text}" "${vant_object_rep_from}" vant_object_rep_at)
if(vant_object_rep_at EQUAL -1)
  message(FATAL_ERROR "${vant_luabind_object_rep} changed: check the alignment of its instance buffer "
                      "against LuaJIT's userdata (8 bytes) and update cmake/Luabind.cmake")
endif()
string(REPLACE "${vant_object_rep_from}" "boost::aligned_storage<instance_buffer_size, 8> m_instance_buffer;"
  vant_object_rep_text "${vant_object_rep_text}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/luabind-options/luabind/detail/object_rep.hpp
  CONTENT "${vant_object_rep_text}" @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${vant_luabind_object_rep})
target_include_directories(luabind SYSTEM BEFORE PUBLIC ${CMAKE_BINARY_DIR}/luabind-options)
target_include_directories(luabind SYSTEM PUBLIC ${VANT_LUABIND_SOURCE_DIR})
target_compile_definitions(luabind PUBLIC LUABIND_NO_EXCEPTIONS=1 LUABIND_USE_CXX11
  # luabind includes the old Boost.Bind header, which otherwise asks every includer to move on.
  BOOST_BIND_GLOBAL_PLACEHOLDERS)
target_link_libraries(luabind PUBLIC PkgConfig::LUAJIT Boost::headers)
# Its 22 sources share most of their (Boost) headers: one unit costs a fifth of 22. It is not code under
# test: compiled optimised and without sanitizers in every configuration (no dearer than -O0 with them),
# without warnings.
set_target_properties(luabind PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
target_compile_options(luabind PRIVATE $<$<CONFIG:Debug>:-O2> -fno-sanitize=all -w)

# The entry derivation of tools/install-deps.sh, over fixture apt configurations.
if(VANT_BUILD_TESTS)
  add_test(NAME install_deps_sources COMMAND bash ${PROJECT_SOURCE_DIR}/tools/tests/install-deps/run.sh)
endif()
