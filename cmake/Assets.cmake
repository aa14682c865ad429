# The build's asset folder: links to the sources, so that an edited clip shows at the next start,
# and the atlas, which is baked again whenever a sheet changes.
set(ASSET_FOLDER ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${ASSET_FOLDER})
foreach(folder clips pictures sound)
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${folder} ${ASSET_FOLDER}/${folder} SYMBOLIC)
endforeach()

file(GLOB_RECURSE sheets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/pictures/*.svg)
add_custom_command(
  OUTPUT ${ASSET_FOLDER}/atlas/atlas.txt ${ASSET_FOLDER}/atlas/cells.txt
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ASSET_FOLDER}/atlas
  # The font libraries behind librsvg keep caches that the leak checker would report.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:bake-atlas>
          ${PROJECT_SOURCE_DIR}/assets/pictures ${PLAY_FONT_FOLDER} ${ASSET_FOLDER}/atlas
  DEPENDS bake-atlas ${sheets}
  COMMENT "Baking the atlas")
add_custom_target(atlas ALL DEPENDS ${ASSET_FOLDER}/atlas/atlas.txt)

# The game looks through folders for its files and opens a tune only to play it, so it takes a list
# to tell at the start which one an installation has lost.
file(GLOB_RECURSE listed CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets
     ${PROJECT_SOURCE_DIR}/assets/*.toml ${PROJECT_SOURCE_DIR}/assets/*.svg ${PROJECT_SOURCE_DIR}/assets/*.ogg)
list(JOIN listed "\n" listed)
file(WRITE ${ASSET_FOLDER}/files.txt "${listed}\n")

install(FILES ${ASSET_FOLDER}/files.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/iron-sortie)
install(DIRECTORY assets/clips assets/pictures assets/sound ${ASSET_FOLDER}/atlas
        DESTINATION ${CMAKE_INSTALL_DATADIR}/iron-sortie
        PATTERN *.abc EXCLUDE)
