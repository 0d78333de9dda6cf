# The game as a page's script: lumatile.js, lumatile.wasm, lumatile.worker.js and lumatile.data (the assets,
# read at /assets and /streaming_assets). tools/web.sh puts them beside the page.
target_sources(lumatile PRIVATE ${CMAKE_SOURCE_DIR}/app/web/browser_page.cpp)
target_link_options(lumatile PRIVATE
    -sINITIAL_MEMORY=128MB
    # Threads are started from workers made before the game runs: the main thread may wait for one at once
    # (the settings store's writer, the saved games' writer, web requests).
    -sPTHREAD_POOL_SIZE=5
    -sFETCH=1 -lidbfs.js -sENVIRONMENT=web,worker
    # What SDL's sound output calls in the page's JavaScript (names that begin with '$', kept in a file).
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_page_functions.json
    -sEXPORTED_FUNCTIONS=_main,_lumatile_state,_lumatile_screen_point,_lumatile_element
    -sEXPORTED_RUNTIME_METHODS=FS,ENV,ccall,addRunDependency,removeRunDependency
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    "SHELL:--preload-file ${STREAMING_ASSET_DIR}@/streaming_assets")
# The build's own tools run under node and write to the build tree, not to a file system in memory.
target_link_options(make_sandbox_gif PRIVATE -sNODERAWFS=1)
set_property(TARGET lumatile APPEND PROPERTY LINK_DEPENDS ${STREAMING_ASSET_DIR}/sandbox_ad.gif)
