# Imported targets for the libraries our backends wrap.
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
