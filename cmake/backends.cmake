# Imported targets for the libraries our backends wrap.
# Debian's arm64 builds of Bullet and Recast/Detour fuse multiply-adds (its x86-64 builds cannot:
# the baseline has no such instruction), so their results differ between the two. With
# ZF_THIRD_PARTY_SRC (a folder holding their Debian sources as bullet/ and recastnavigation/,
# tools/arm64.sh fetches them) both are compiled here, with our floating-point flags, and give
# the x86-64 packages' bits; without it the packaged libraries are linked.
set(ZF_THIRD_PARTY_SRC "" CACHE PATH "Build Bullet and Recast/Detour from the sources in this folder")
if(ZF_THIRD_PARTY_SRC)
  # Bullet's own one-file-per-library sources; on Linux it uses no SIMD code paths.
  set(bullet ${ZF_THIRD_PARTY_SRC}/bullet/src)
  add_library(zf_bullet_src STATIC ${bullet}/btLinearMathAll.cpp ${bullet}/btBulletCollisionAll.cpp
                                   ${bullet}/btBulletDynamicsAll.cpp)
  target_include_directories(zf_bullet_src SYSTEM PUBLIC ${bullet})
  target_compile_options(zf_bullet_src PRIVATE ${ZF_FLOAT} -w)
  add_library(zf::bullet ALIAS zf_bullet_src)

  set(recast ${ZF_THIRD_PARTY_SRC}/recastnavigation)
  file(GLOB recast_srcs ${recast}/Recast/Source/*.cpp ${recast}/Detour/Source/*.cpp
                        ${recast}/DetourCrowd/Source/*.cpp)
  add_library(zf_recast_src STATIC ${recast_srcs})
  target_include_directories(zf_recast_src SYSTEM PUBLIC ${recast}/Recast/Include
                             ${recast}/Detour/Include ${recast}/DetourCrowd/Include)
  target_compile_options(zf_recast_src PRIVATE ${ZF_FLOAT} -w)
  add_library(zf::recast ALIAS zf_recast_src)
else()
  pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  add_library(zf::bullet INTERFACE IMPORTED)
  target_link_libraries(zf::bullet INTERFACE PkgConfig::BULLET)
  target_include_directories(zf::bullet SYSTEM INTERFACE /usr/include/bullet)

  find_path(RECAST_INCLUDE_DIR recastnavigation/Recast.h REQUIRED)
  foreach(part Recast Detour DetourCrowd)
    find_library(RECAST_${part}_LIB ${part} REQUIRED)
  endforeach()
  add_library(zf::recast INTERFACE IMPORTED)
  target_include_directories(zf::recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR}/recastnavigation)
  target_link_libraries(zf::recast INTERFACE ${RECAST_DetourCrowd_LIB} ${RECAST_Detour_LIB}
                                             ${RECAST_Recast_LIB})
endif()

find_package(CURL REQUIRED)

# The desktop front end: window, input and sound device (SDL2), drawing (OpenGL through
# libepoxy), UI drawing (Dear ImGui with its SDL2 and OpenGL3 backends) and PNG files (stb).
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIB imgui REQUIRED)

# sdl2.pc adds -D_REENTRANT, which glibc has long ignored; g++ would refuse the precompiled
# headers (ZF_PCH) of everything above the window backend for it.
get_target_property(sdl2_options PkgConfig::SDL2 INTERFACE_COMPILE_OPTIONS)
if(sdl2_options)
  list(REMOVE_ITEM sdl2_options -D_REENTRANT)
  set_property(TARGET PkgConfig::SDL2 PROPERTY INTERFACE_COMPILE_OPTIONS "${sdl2_options}")
endif()
add_library(zf::sdl2 INTERFACE IMPORTED)
target_link_libraries(zf::sdl2 INTERFACE PkgConfig::SDL2)
target_include_directories(zf::sdl2 SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
add_library(zf::epoxy INTERFACE IMPORTED)
target_link_libraries(zf::epoxy INTERFACE PkgConfig::EPOXY)
add_library(zf::stb INTERFACE IMPORTED)
target_link_libraries(zf::stb INTERFACE PkgConfig::STB)
target_include_directories(zf::stb SYSTEM INTERFACE ${STB_INCLUDE_DIRS})
# Debian's archive carries the backends; its OpenGL3 backend loads GL itself (dlopen).
add_library(zf::imgui INTERFACE IMPORTED)
target_include_directories(zf::imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR})
target_link_libraries(zf::imgui INTERFACE ${IMGUI_LIB} zf::stb zf::sdl2 ${CMAKE_DL_LIBS})
