# Emscripten must not see the system's include folder, so the two header-only libraries get one of
# their own. The targets have the names that pkg-config gives them on the desktop.
set(headers ${PROJECT_BINARY_DIR}/include)
file(MAKE_DIRECTORY ${headers})
foreach(header toml++/toml.h stb/stb_image.h)
  find_file(found_${header} ${header} PATHS /usr/include /usr/local/include REQUIRED NO_CMAKE_FIND_ROOT_PATH)
  cmake_path(GET found_${header} PARENT_PATH folder)
  cmake_path(GET folder FILENAME name)
  file(CREATE_LINK ${folder} ${headers}/${name} SYMBOLIC)
endforeach()

foreach(library toml stb gles)
  add_library(PkgConfig::${library} INTERFACE IMPORTED)
endforeach()
target_include_directories(PkgConfig::toml INTERFACE ${headers})
target_include_directories(PkgConfig::stb INTERFACE ${headers}/stb)
